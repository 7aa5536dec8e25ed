/*
 * Handlers bound to the events of three test windows append what they see at that moment to the
 * shared log, and the tests compare its entries in order. Some handlers also act back on the
 * windows, by writing text, checking a button, or opening or unloading a window, which shows how
 * nested events run. The fixture loads TestMain with these bindings before a test and empties the
 * log once the window is active, so a test starts without the entry of Created.
 */
#include "test_windows.h"

#include <QApplication>
#include <QWidget>

#include "platform/runtime/dialogs.h"
#include "platform/runtime/widget_lookup.h"
#include "support/widgets.h"

EventLog events;

namespace {

void Log(const std::string& entry) {
    events.entries.push_back(entry);
}

// One digit a button, in order: "010" means that only the second is checked.
std::string Radios() {
    std::string states;
    for (const char* name : {"单选框1", "单选框2", "单选框3"}) {
        states += IsChecked({"TestMain", name}) ? '1' : '0';
    }
    return states;
}

void OnMainCreated() {
    events.mainVisibleInCreated = FindControlWidget({"TestMain", ""})->isVisible();
    Log("Created");
}

void OnEditTextChanged() {
    const std::string text = GetContent(kEdit);
    Log("TextChanged:" + text);
    // The write raises TextChanged again before it returns; the new text is not "9999", so the
    // nesting ends there.
    if (text == "9999") SetContent(kEdit, "数值过大");
}

void OnEditKeyDown(int keyCode, int shift) {
    Log("KeyDown:" + std::to_string(keyCode) + ":" + std::to_string(shift) + ":" +
        GetContent(kEdit));
}

void OnEditLeftDown(int, int, int keyState) {
    Log("LeftDown:" + std::to_string(keyState) + ":" + GetContent(kEdit));
    if (GetContent(kEdit) == "clear me") SetContent(kEdit, "");
}

void OnLabelLeftDown(int x, int y, int) {
    Log("LabelLeftDown:" + std::to_string(x) + "," + std::to_string(y));
}

void OnRadio1Click() {
    Log("Click:1:" + Radios());
}
void OnRadio2Click() {
    Log("Click:2:" + Radios());
}
void OnRadio3Click() {
    Log("Click:3:" + Radios());
    SetChecked({"TestMain", "单选框1"}, true);
}

void OnKey1Click() {
    Log("Click:按钮1");
}

void OnKey2Click() {
    Log("modal opens");
    // A modal load returns only once the window is closed, so the entry below comes after all that
    // happened in it.
    LoadWindow("TestModal", "", true);
    Log("modal returned");
}

void OnTick() {
    ++events.ticks;
}

void OnPictureButtonClick() {
    // Calling an empty std::function throws, and most tests set none.
    if (events.onPictureButton) events.onPictureButton();
}

void OnOwnedCreated() {
    ++events.ownedCreated;
}
void OnOwnedKeyClick() {
    Log("Click:owned");
}

std::optional<bool> OnOwnedQueryClose() {
    ++events.queryCloseCalls;
    // No value lets the window close; false keeps it open.
    return events.queryCloseAnswer;
}

void OnModalKeyClick() {
    UnloadWindow("TestModal");
    // The window still counts as loaded here, because its own handler is running inside the modal
    // loop.
    Log(std::string("after unload, loaded=") + (IsWindowLoaded("TestModal") ? "1" : "0"));
}

}  // namespace

// An empty control name binds the event to the window itself.
std::vector<WindowTemplate> TestTemplates() {
    return {
        {"TestMain",
         {
             {"", "Created", OnMainCreated},
             {"编辑框1", "TextChanged", OnEditTextChanged},
             {"编辑框1", "KeyDown", OnEditKeyDown},
             {"编辑框1", "LeftDown", OnEditLeftDown},
             {"标签1", "LeftDown", OnLabelLeftDown},
             {"单选框1", "Click", OnRadio1Click},
             {"单选框2", "Click", OnRadio2Click},
             {"单选框3", "Click", OnRadio3Click},
             {"按钮1", "Click", OnKey1Click},
             {"按钮2", "Click", OnKey2Click},
             {"时钟1", "Tick", OnTick},
             {"图形按钮1", "Click", OnPictureButtonClick},
         }},
        {"TestOwned",
         {
             {"", "Created", OnOwnedCreated},
             {"", "QueryClose", OnOwnedQueryClose},
             {"按钮1", "Click", OnOwnedKeyClick},
         }},
        {"TestModal", {{"按钮1", "Click", OnModalKeyClick}}},
    };
}

void RuntimeTest::SetUp() {
    events.Clear();
    InitRuntime(TestTemplates());
    ASSERT_TRUE(LoadWindow("TestMain", "", false));
    ASSERT_TRUE(WaitUntil([] { return FindControlWidget({"TestMain", ""})->isActiveWindow(); }));
    events.entries.clear();
}

void RuntimeTest::TearDown() {
    // The owned window goes before its owner. A test may have closed some of them already, hence
    // the check.
    for (const char* window : {"TestModal", "TestOwned", "TestMain"}) {
        if (IsWindowLoaded(window)) UnloadWindow(window);
    }
    // Closed windows are deleted later; this deletes them now, before the next test loads its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetDialogResponder(nullptr);
}
