// INI text is parsed line by line after each line is converted to UTF-8, so that a GBK trail
// byte that happens to be ']' or an ASCII letter is never taken for syntax or case-folded. Lines
// that are not changed are written back with their original bytes. Section and key names match
// case-insensitively for ASCII letters, as ordinary INI files do.

#include "platform/ini/ini.h"

#include <optional>
#include <string_view>
#include <vector>

#include "platform/files/files.h"
#include "platform/text/text.h"

namespace {

struct IniLine {
    enum class Kind { Other, Section, Key };
    std::string raw;  // GBK bytes without the line break
    Kind kind = Kind::Other;
    std::string name;   // section or key, trimmed and case-folded
    std::string value;  // of a key line, trimmed
};

std::string Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string Fold(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

IniLine ParseLine(std::string raw) {
    IniLine line;
    const std::string text = Trim(FromGbk(raw));
    line.raw = std::move(raw);
    if (text.empty() || text[0] == ';' || text[0] == '#') return line;
    if (text[0] == '[') {
        const size_t close = text.find(']');
        if (close != std::string::npos) {
            line.kind = IniLine::Kind::Section;
            line.name = Fold(Trim(std::string_view(text).substr(1, close - 1)));
        }
        return line;
    }
    const size_t equals = text.find('=');
    if (equals == std::string::npos) return line;
    std::string key = Trim(std::string_view(text).substr(0, equals));
    if (key.empty()) return line;
    line.kind = IniLine::Kind::Key;
    line.name = Fold(std::move(key));
    line.value = Trim(std::string_view(text).substr(equals + 1));
    return line;
}

// Lines end at LF; a CR before the LF belongs to the line break.
std::vector<IniLine> ParseIni(const Bytes& bytes) {
    std::vector<IniLine> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = start;
        while (end < bytes.size() && bytes[end] != '\n') ++end;
        size_t contentEnd = end;
        if (contentEnd > start && bytes[contentEnd - 1] == '\r') --contentEnd;
        lines.push_back(ParseLine(std::string(bytes.begin() + start, bytes.begin() + contentEnd)));
        start = end + 1;
    }
    return lines;
}

// Where a section's lines are: its header and the index one past its last line.
struct SectionSpan {
    size_t header;
    size_t end;
};

std::optional<SectionSpan> FindSection(const std::vector<IniLine>& lines,
                                       const std::string& section) {
    const std::string name = Fold(Trim(section));
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != IniLine::Kind::Section || lines[i].name != name) continue;
        size_t end = i + 1;
        while (end < lines.size() && lines[end].kind != IniLine::Kind::Section) ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::optional<size_t> FindKey(const std::vector<IniLine>& lines, SectionSpan span,
                              const std::string& key) {
    const std::string name = Fold(Trim(key));
    for (size_t i = span.header + 1; i < span.end; ++i) {
        if (lines[i].kind == IniLine::Kind::Key && lines[i].name == name) return i;
    }
    return std::nullopt;
}

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// Names that could not be read back as written, or that would add a line, section or key.
bool IsWritable(const std::string& section, const std::string& key, const std::string& value) {
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
    const std::string trimmedSection = Trim(section);
    const std::string trimmedKey = Trim(key);
    if (trimmedSection.empty() || trimmedSection.find(']') != std::string::npos) return false;
    if (trimmedKey.empty() || trimmedKey.find('=') != std::string::npos) return false;
    // A key line that starts like a section header or a comment would not read as a key.
    return trimmedKey[0] != '[' && trimmedKey[0] != ';' && trimmedKey[0] != '#';
}

}  // namespace

std::string ReadIniValue(const std::string& iniFile, const std::string& section,
                         const std::string& key) {
    Bytes bytes;
    if (!ReadBytesFromFile(iniFile, bytes)) return "";
    const std::vector<IniLine> lines = ParseIni(bytes);
    const auto span = FindSection(lines, section);
    if (!span) return "";
    const auto index = FindKey(lines, *span, key);
    return index ? lines[*index].value : "";
}

bool WriteIniValue(const std::string& iniFile, const std::string& section, const std::string& key,
                   const std::string& value) {
    if (!IsWritable(section, key, value)) return false;
    Bytes bytes;
    // An existing file that cannot be read is never replaced by one that lacks its contents.
    if (FileExists(iniFile) && !ReadBytesFromFile(iniFile, bytes)) return false;
    std::vector<IniLine> lines = ParseIni(bytes);

    IniLine keyLine;
    keyLine.raw = ToGbk(Trim(key) + "=" + value);
    keyLine.kind = IniLine::Kind::Key;
    if (const auto span = FindSection(lines, section)) {
        if (const auto index = FindKey(lines, *span, key)) {
            lines[*index].raw = keyLine.raw;
        } else {
            size_t after = span->header;
            for (size_t i = span->header + 1; i < span->end; ++i) {
                if (lines[i].kind == IniLine::Kind::Key) after = i;
            }
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after) + 1, keyLine);
        }
    } else {
        IniLine header;
        header.raw = ToGbk("[" + Trim(section) + "]");
        lines.push_back(header);
        lines.push_back(keyLine);
    }

    Bytes out;
    for (const IniLine& line : lines) {
        out.insert(out.end(), line.raw.begin(), line.raw.end());
        out.push_back('\r');
        out.push_back('\n');
    }
    return WriteBytesToFile(iniFile, out);
}
