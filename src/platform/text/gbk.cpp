// UTF-8 <-> GBK through glibc iconv. GB18030 is used because it is a superset of GBK with the
// same bytes for every GBK character and can represent every Unicode character, so a valid UTF-8
// text never loses a character on the way to GBK.

#include <iconv.h>

#include <cerrno>
#include <string>

#include "platform/text/text.h"

namespace {

// One conversion direction; the descriptor is opened once per thread and reused.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole input; every byte that does not start a valid sequence becomes one '?',
    // so a damaged text still converts and keeps its length in bytes.
    std::string Convert(const std::string& input) {
        std::string output;
        if (input.empty()) return output;
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return input;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        output.resize(input.size() * 2 + 16);
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        size_t used = 0;
        while (inLeft > 0) {
            if (output.size() - used < 16) output.resize(output.size() * 2);
            char* out = output.data() + used;
            size_t outLeft = output.size() - used;
            size_t result = iconv(cd_, &in, &inLeft, &out, &outLeft);
            used = output.size() - outLeft;
            if (result != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) {
                output.resize(output.size() * 2);
            } else {
                // EILSEQ or EINVAL: an invalid or truncated sequence; replace its first byte.
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
                if (used == output.size()) output.resize(output.size() * 2);
                output[used++] = '?';
                ++in;
                --inLeft;
            }
        }
        output.resize(used);
        return output;
    }

private:
    iconv_t cd_;
};

}  // namespace

std::string ToGbk(const std::string& utf8) {
    thread_local Converter converter("GB18030", "UTF-8");
    return converter.Convert(utf8);
}

std::string FromGbk(const std::string& gbk) {
    thread_local Converter converter("UTF-8", "GB18030");
    return converter.Convert(gbk);
}
