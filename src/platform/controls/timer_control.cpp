/*
 * Passes a QTimer's timeouts on as Tick; a positive interval restarts the timer, any other stops
 * it.
 */
#include "platform/controls/timer_control.h"

TimerControl::TimerControl(QWidget* parent) : QWidget(parent) {
    hide();
    connect(&timer_, &QTimer::timeout, this, &TimerControl::Tick);
}

void TimerControl::setInterval(int milliseconds) {
    if (milliseconds > 0) {
        timer_.start(milliseconds);
    } else {
        timer_.stop();
    }
}
