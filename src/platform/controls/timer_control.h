#pragma once
// A timer control: hidden; raises Tick every interval milliseconds from its creation on.

#include <QTimer>
#include <QWidget>

class TimerControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int interval READ interval WRITE setInterval)

public:
    explicit TimerControl(QWidget* parent = nullptr);

    int interval() const { return timer_.interval(); }
    void setInterval(int milliseconds);

signals:
    void Tick();

private:
    QTimer timer_;
};
