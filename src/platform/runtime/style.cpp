// The light olive-green visual style: Fusion with an olive palette and olive control frames.

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include "platform/runtime/runtime.h"

namespace {

// Switches the whole application to a proxy over Fusion that overrides two things: palette colours
// and a few frame primitives. SetVisualStyle installs the proxy, has it recolour Fusion's standard
// palette, and then sets that palette for the application. The colour below serves both the
// hand-drawn frames and the palette's Mid role, so the two stay in step.
const QColor kFrame(164, 185, 127);

class OliveStyle : public QProxyStyle {
public:
    OliveStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void polish(QPalette& palette) override {
        palette.setColor(QPalette::Window, QColor(236, 233, 216));
        palette.setColor(QPalette::Button, QColor(241, 239, 226));
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::AlternateBase, QColor(246, 245, 236));
        palette.setColor(QPalette::Highlight, QColor(147, 160, 112));
        palette.setColor(QPalette::HighlightedText, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        palette.setColor(QPalette::ButtonText, Qt::black);
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Mid, kFrame);
        // The calls above set a role for every colour group, so the disabled greys must come after
        // them or be overwritten with black.
        palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(161, 161, 146));
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(161, 161, 146));
        palette.setColor(QPalette::Disabled, QPalette::Text, QColor(161, 161, 146));
    }
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        switch (element) {
            case PE_Frame:
            case PE_FrameLineEdit:
            case PE_FrameGroupBox:
            case PE_FrameTabWidget:
            case PE_FrameButtonBevel: {
                painter->save();
                painter->setPen(kFrame);
                painter->setBrush(Qt::NoBrush);
                // A one-pixel outline reaches one pixel past the rectangle's width and height: a
                // 100x20 rect is drawn as 99x19 to cover columns 0-99 and rows 0-19.
                painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
                painter->restore();
                return;
            }
            default:
                QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }
};

}  // namespace

void SetVisualStyle(int scheme) {
    // Other numbers leave the present style alone, even when the olive one is already installed.
    if (scheme != 2) return;
    if (dynamic_cast<OliveStyle*>(QApplication::style())) return;
    auto* style = new OliveStyle;
    // The application takes ownership of the style and deletes the previous one.
    QApplication::setStyle(style);
    // Roles that polish does not set keep Fusion's colours.
    QPalette palette = style->standardPalette();
    style->polish(palette);
    QApplication::setPalette(palette);
    // The windows take the new look now, not only once the event loop runs again.
    for (QEvent::Type type : {QEvent::ApplicationPaletteChange, QEvent::PaletteChange,
                              QEvent::StyleChange, QEvent::Polish}) {
        QCoreApplication::sendPostedEvents(nullptr, type);
    }
}
