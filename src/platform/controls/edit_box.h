#pragma once
// The edit box: a Qt text editor whose text is the Content of the handlers. Every Content write
// raises TextChanged once, at once, also for an unchanged text; a change typed or pasted by the
// user raises it too. Positions count GBK bytes, and a line break counts as CR LF. KeyDown and
// LeftDown are raised before the box handles the key or the click.

#include <QTextEdit>

class EditBox : public QTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString content READ content WRITE setContentSilently)
    Q_PROPERTY(bool multiLine READ isMultiLine WRITE setMultiLine)
    Q_PROPERTY(int alignmentCode READ alignmentCode WRITE setAlignmentCode)
    Q_PROPERTY(QColor foreColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)
    Q_PROPERTY(int fontPixelSize READ fontPixelSize WRITE setFontPixelSize)
    Q_PROPERTY(bool numbersOnly READ numbersOnly WRITE setNumbersOnly)

public:
    explicit EditBox(QWidget* parent = nullptr);

    // The text with CR LF line breaks.
    QString content() const;
    // A write of the handlers: replaces the text and raises TextChanged once.
    void setContent(const QString& text);
    // The template's initial text: replaces the text without an event.
    void setContentSilently(const QString& text);

    int selectionStartBytes() const;
    int selectionLengthBytes() const;
    void setSelectionStartBytes(int start);
    void setSelectionBytes(int start, int length);

    bool isMultiLine() const { return multiLine_; }
    void setMultiLine(bool multiLine);
    // 2 right, 3 centred, anything else left.
    int alignmentCode() const { return alignmentCode_; }
    void setAlignmentCode(int code);
    QColor foreColor() const;
    void setForeColor(const QColor& colour);
    QColor backColor() const;
    void setBackColor(const QColor& colour);
    int fontPixelSize() const;
    void setFontPixelSize(int pixels);
    // Typed printable characters other than 0-9 and '-' are dropped; pasted text is not filtered.
    bool numbersOnly() const { return numbersOnly_; }
    void setNumbersOnly(bool on);

signals:
    void TextChanged();
    void KeyDown(int keyCode, int shift);
    void LeftDown(int x, int y, int keyState);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    // The text with '\n' line breaks, also where a single-line box shows a break as a blank.
    QString plainText() const;
    void fillDocument(const QString& plain);
    void onDocumentChanged();
    void applyAlignment();
    void updateLineMargins();
    int bytesBefore(int charPosition) const;
    int charPositionAt(int bytes) const;

    bool multiLine_ = true;
    bool numbersOnly_ = false;
    int alignmentCode_ = 0;
    int programmatic_ = 0;  // nesting depth of the box's own changes
    QString lastText_;
};
