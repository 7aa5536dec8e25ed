#pragma once
// The top-level widget of every window template. The template gives its frame ("none": no frame
// and no title bar; "dialog": fixed size, title bar with a close box, no taskbar button;
// "window": fixed size, minimise and close boxes) and may give a background picture.

#include <QWidget>
#include <functional>

class FormWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString backPicture READ backPicture WRITE setBackPicture)
    Q_PROPERTY(QString frame READ frame WRITE setFrame)

public:
    explicit FormWindow(QWidget* parent = nullptr);

    QString backPicture() const { return backPicture_; }
    void setBackPicture(const QString& name);
    QString frame() const { return frame_; }
    void setFrame(const QString& frame) { frame_ = frame; }

    // Asked when the user closes the window; false keeps it open. Not asked when the program
    // closes it (closingByProgram).
    std::function<bool()> queryClose;
    bool closingByProgram = false;
    // Told once the window has accepted its close.
    std::function<void()> closed;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString backPicture_;
    QString frame_ = QStringLiteral("window");
};
