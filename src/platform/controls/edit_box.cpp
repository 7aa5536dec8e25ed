/*
 * Adapts a rich text editor to callers that address text in bytes. The document holds the text;
 * plainText reads it back with one character per line break, and selections, copies and change
 * detection work on that string, whose indexes equal document positions. Setters that touch the
 * document run under the programmatic_ depth, which keeps onDocumentChanged from reporting them.
 * User edits pass through it and are compared with lastText_. Switching between one line and
 * several rebuilds the document.
 */
#include "platform/controls/edit_box.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextObjectInterface>

#include "platform/controls/keycodes.h"
#include "platform/text/text.h"

namespace {

// Byte length of one character of the text in GBK; a line break stands for CR LF.
int CharBytes(const QString& text, int index, int* units) {
    const QChar c = text.at(index);
    *units = 1;
    if (c == QLatin1Char('\n')) return 2;
    if (c.unicode() < 0x80) return 1;
    // A surrogate pair is measured as a whole, because half of it has no valid UTF-8 form; units
    // tells the caller to step over both halves.
    if (c.isHighSurrogate() && index + 1 < text.size()) {
        *units = 2;
        return GetTextLength(text.mid(index, 2).toStdString());
    }
    return GetTextLength(QString(c).toStdString());
}

// A single-line box holds each line break of its text as an inline object that is laid out as a
// blank, as a line edit shows it, so that the whole text stays on one line.
constexpr int kLineBreakObject = QTextFormat::UserObject + 1;

QTextCharFormat LineBreakFormat() {
    QTextCharFormat format;
    format.setObjectType(kLineBreakObject);
    return format;
}

bool IsLineBreakObject(QChar c, const QTextCharFormat& format) {
    return c == QChar::ObjectReplacementCharacter && format.objectType() == kLineBreakObject;
}

// Marks a scope in which the box itself changes the document. It counts depth instead of setting a
// flag, so the end of an inner scope does not turn reporting back on for an outer one.
class ProgrammaticChange {
public:
    explicit ProgrammaticChange(int& depth) : depth_(depth) { ++depth_; }
    ~ProgrammaticChange() { --depth_; }
    ProgrammaticChange(const ProgrammaticChange&) = delete;
    ProgrammaticChange& operator=(const ProgrammaticChange&) = delete;

private:
    int& depth_;
};

}  // namespace

// Tells the document layout how much room a line break takes in a single-line box: the width of a
// space. It draws nothing, which leaves the blank.
class LineBreakObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat& format) override {
        // As high as the font's ascent, so the line is no taller than one of plain text.
        const QFontMetricsF metrics(format.toCharFormat().font().resolve(document->defaultFont()));
        return QSizeF(metrics.horizontalAdvance(QLatin1Char(' ')), metrics.ascent());
    }
    void drawObject(QPainter*, const QRectF&, QTextDocument*, int, const QTextFormat&) override {}
};

EditBox::EditBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    // The margin around the text area is painted in the box's colour too.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    document()->setDocumentMargin(2);
    // The layout needs this handler to size the line break objects; the box owns it as its child.
    document()->documentLayout()->registerHandler(kLineBreakObject, new LineBreakObject(this));
    connect(this, &QTextEdit::textChanged, this, &EditBox::onDocumentChanged);
}

// Walks the fragments because the character format is what tells a line break object from a
// replacement character that belongs to the text. Block boundaries and objects both become one
// '\n', so an index into the result is also a cursor position.
QString EditBox::plainText() const {
    QString text;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin()) text += QLatin1Char('\n');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QString part = fragment.text();
            for (QChar& c : part) {
                if (IsLineBreakObject(c, fragment.charFormat())) c = QLatin1Char('\n');
            }
            text += part;
        }
    }
    return text;
}

void EditBox::fillDocument(const QString& plain) {
    if (multiLine_) {
        setPlainText(plain);
        return;
    }
    QString shown = plain;
    // One character replaces one, so the index of each '\n' in plain is the position of its object
    // in the document, where the loop below sets the format.
    shown.replace(QLatin1Char('\n'), QChar::ObjectReplacementCharacter);
    setPlainText(shown);
    for (int i = plain.indexOf(QLatin1Char('\n')); i >= 0;
         i = plain.indexOf(QLatin1Char('\n'), i + 1)) {
        QTextCursor cursor(document());
        cursor.setPosition(i);
        cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(LineBreakFormat());
    }
}

QString EditBox::content() const {
    QString text = plainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void EditBox::setContentSilently(const QString& text) {
    ProgrammaticChange change(programmatic_);
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    fillDocument(plain);
    // Alignment is stored per block, so it has to follow the new text. lastText_ is then read back
    // from the document, the same way onDocumentChanged will read it for its comparison.
    applyAlignment();
    lastText_ = plainText();
}

void EditBox::setContent(const QString& text) {
    setContentSilently(text);
    // The guard in setContentSilently has ended here, so edits made later by the user are reported
    // again.
    emit TextChanged();
}

void EditBox::onDocumentChanged() {
    if (programmatic_ > 0) return;
    const QString now = plainText();
    // Qt emits textChanged for format changes too; comparing the text filters those out.
    if (now == lastText_) return;
    lastText_ = now;
    {
        // Setting block formats emits textChanged again; the guard stops that from re-entering
        // this method.
        ProgrammaticChange change(programmatic_);
        applyAlignment();
    }
    emit TextChanged();
}

// For "a中\nb" and position 3 the result is 1 + 2 + 2 = 5. A position beyond the end counts the
// whole text.
int EditBox::bytesBefore(int charPosition) const {
    const QString text = plainText();
    int bytes = 0;
    for (int i = 0; i < charPosition && i < text.size();) {
        int units = 1;
        bytes += CharBytes(text, i, &units);
        i += units;
    }
    return bytes;
}

// The inverse of bytesBefore, rounding down to the start of a character: in "a中b", byte 2 falls
// inside the second character (1 + 2 > 2), so the result is 1. A count beyond the end gives the
// text's length.
int EditBox::charPositionAt(int bytes) const {
    const QString text = plainText();
    int counted = 0;
    int i = 0;
    while (i < text.size()) {
        int units = 1;
        const int width = CharBytes(text, i, &units);
        if (counted + width > bytes) break;
        counted += width;
        i += units;
    }
    return i;
}

int EditBox::selectionStartBytes() const {
    return bytesBefore(textCursor().selectionStart());
}

int EditBox::selectionLengthBytes() const {
    const QTextCursor cursor = textCursor();
    return bytesBefore(cursor.selectionEnd()) - bytesBefore(cursor.selectionStart());
}

void EditBox::setSelectionStartBytes(int start) {
    setSelectionBytes(start, 0);
}

void EditBox::setSelectionBytes(int start, int length) {
    QTextCursor cursor(document());
    const int from = charPositionAt(start < 0 ? 0 : start);
    cursor.setPosition(from);
    if (length > 0) {
        int to = charPositionAt(start + length);
        // A character cut by the end of the selection belongs to it.
        if (bytesBefore(to) < start + length && to < plainText().size()) ++to;
        cursor.setPosition(to, QTextCursor::KeepAnchor);
    }
    setTextCursor(cursor);
}

void EditBox::setMultiLine(bool multiLine) {
    ProgrammaticChange change(programmatic_);
    if (multiLine != multiLine_) {
        // The text is laid out again with its line breaks as lines or as blanks; a line break is
        // one character either way, so the selection keeps its place.
        const int anchor = textCursor().anchor();
        const int position = textCursor().position();
        const QString plain = plainText();
        // Set before fillDocument, which reads it to choose between lines and blanks.
        multiLine_ = multiLine;
        fillDocument(plain);
        applyAlignment();
        QTextCursor cursor(document());
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
    // Outside the test above, because the constructor leaves these settings alone: a call with the
    // initial value must still apply them.
    setLineWrapMode(multiLine ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    setWordWrapMode(multiLine ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    updateLineMargins();
}

void EditBox::setAlignmentCode(int code) {
    ProgrammaticChange change(programmatic_);
    alignmentCode_ = code;
    applyAlignment();
}

void EditBox::applyAlignment() {
    Qt::Alignment alignment = Qt::AlignLeft;
    if (alignmentCode_ == 2) alignment = Qt::AlignRight;
    if (alignmentCode_ == 3) alignment = Qt::AlignHCenter;
    // A block's own alignment overrides the document default, so both are set.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // Skipping blocks that are already right spares a document change for each of them on
        // every edit.
        if (block.blockFormat().alignment() == alignment) continue;
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        format.setAlignment(alignment);
        cursor.setBlockFormat(format);
    }
}

QColor EditBox::foreColor() const {
    return palette().color(QPalette::Text);
}

void EditBox::setForeColor(const QColor& colour) {
    ProgrammaticChange change(programmatic_);
    QPalette p = palette();
    p.setColor(QPalette::Text, colour);
    // Qt keeps the placeholder's colour in a role of its own, so it is set along with the text's.
    p.setColor(QPalette::PlaceholderText, colour);
    setPalette(p);
}

QColor EditBox::backColor() const {
    return palette().color(QPalette::Base);
}

void EditBox::setBackColor(const QColor& colour) {
    ProgrammaticChange change(programmatic_);
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

int EditBox::fontPixelSize() const {
    return font().pixelSize();
}

void EditBox::setFontPixelSize(int pixels) {
    if (pixels <= 0) return;
    ProgrammaticChange change(programmatic_);
    QFont f = font();
    f.setPixelSize(pixels);
    setFont(f);
    // LineBreakObject measures by the document's default font, so it must follow the widget's.
    document()->setDefaultFont(f);
    updateLineMargins();
}

void EditBox::setNumbersOnly(bool on) {
    numbersOnly_ = on;
    // Composed text arrives through input method events, not keyPressEvent, and would bypass the
    // filter there.
    setAttribute(Qt::WA_InputMethodEnabled, !on);
}

void EditBox::updateLineMargins() {
    // A single-line box shows its line vertically centred, as a line edit does.
    int top = 0;
    if (!multiLine_) {
        const int line = QFontMetrics(font()).height() + 2 * int(document()->documentMargin());
        // With a height of 40, a font height of 16 and a document margin of 2, the line takes 20
        // and the top margin is 10. A line taller than the box gets 0.
        top = qMax(0, (height() - line) / 2);
    }
    setViewportMargins(0, top, 0, 0);
}

void EditBox::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    updateLineMargins();
}

void EditBox::keyPressEvent(QKeyEvent* event) {
    // Raised before the filters below, so handlers also hear of keys that are then dropped.
    emit KeyDown(VirtualKeyCode(event), ShiftState(event->modifiers()));
    const QString text = event->text();
    // Ctrl and Meta combinations skip the number filter, so shortcuts such as copy and paste keep
    // working.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    // DEL (127), which the Delete key carries on X11, is a control character like Backspace.
    const bool printable =
        !text.isEmpty() && text.at(0).unicode() >= 32 && text.at(0) != QChar(127);
    if (numbersOnly_ && !command && printable) {
        const QChar c = text.at(0);
        const bool allowed =
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
        if (!allowed) {
            event->accept();
            return;
        }
    }
    // QTextEdit would start a new block here, which a single-line box must not have.
    if (!multiLine_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void EditBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The event is in viewport coordinates, which the top margin shifts: with a margin of 10
        // and no frame, y 3 becomes 13 in the box.
        const QPoint at = viewport()->mapTo(this, event->position().toPoint());
        emit LeftDown(at.x(), at.y(), MouseKeyState(event));
    }
    QTextEdit::mousePressEvent(event);
}

void EditBox::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText()) return;
    QString text = source->text();
    if (!multiLine_) {
        // A single-line box takes the pasted text up to its first line break.
        const int cut = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        // Pasting "12\r\n34" inserts "12".
        if (cut >= 0) text.truncate(cut);
    }
    // Pasted text never takes the format of a line break it follows.
    textCursor().insertText(text, QTextCharFormat());
}

// Copies from plainText, so line break objects reach the clipboard as '\n' and not as replacement
// characters. The caller takes ownership of the returned data.
QMimeData* EditBox::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    const QString text =
        plainText().mid(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

#include "edit_box.moc"
