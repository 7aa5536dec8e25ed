/*
 * Shows a menu's captions through the current responder and raises Selected on the item whose
 * index comes back.
 */
#include "platform/runtime/popup_menu.h"

#include <QCursor>
#include <QPointer>

#include "platform/controls/popup_menu.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/widget_lookup.h"

void ShowPopupMenu(const Control& /*anchor*/, const Control& menu) {
    PopupMenu* popup = ControlAs<PopupMenu>(menu);
    const QList<MenuItem*> items = popup->items();
    std::vector<std::string> captions;
    for (const MenuItem* item : items) captions.push_back(item->caption.toStdString());
    const QPoint at = QCursor::pos() + QPoint(3, 3);
    int chosen = -1;
    {
        NestedLoopScope scope;
        chosen = CurrentDialogResponder().ChooseMenuItem(captions, at.x(), at.y());
    }
    if (chosen < 0 || chosen >= items.size()) return;
    QPointer<MenuItem> item = items[chosen];
    // Raised after the scope has ended, so when a handler opened the menu, the item's handler is
    // nested in it and the commit waits for the outer one.
    if (item && !item->isSeparator()) emit item->Selected();
}
