// Window templates, loaded windows, modal and owned windows, the message loop and the end of the
// program.

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFont>
#include <QHash>
#include <QLibraryInfo>
#include <QMetaMethod>
#include <QPointer>
#include <QScreen>
#include <QTranslator>
#include <QUiLoader>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/controls/balloon_tip.h"
#include "platform/controls/buttons.h"
#include "platform/controls/common_dialog.h"
#include "platform/controls/edit_box.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/popup_menu.h"
#include "platform/controls/radio_box.h"
#include "platform/controls/text_label.h"
#include "platform/controls/timer_control.h"
#include "platform/runtime/control_factory.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/form_window.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_lookup.h"
#include "platform/tabledb/tabledb.h"
#include "platform/text/fatal.h"

namespace {

struct LoadedWindow {
    // Held as a QWidget: while an owner is destroyed, Qt still sends events about its owned
    // windows, whose FormWindow part is already gone; only their QWidget part may be touched.
    QPointer<QWidget> widget;
    std::string owner;
    int blocked = 0;  // how many modal windows keep it from taking input
    QueryCloseHandler queryClose = nullptr;
    std::map<std::string, QPointer<QWidget>> controls;  // found by name before

    // The window, or none once it is gone or being destroyed.
    FormWindow* form() const { return qobject_cast<FormWindow*>(widget.data()); }
};

// A control found before, with the window it belongs to, and the last cast asked of it.
struct RecentControl {
    std::string window;
    std::string name;
    QPointer<QWidget> widget;
    const QMetaObject* castTo = nullptr;
    QObject* cast = nullptr;  // the widget as a castTo, nullptr when it is none

    bool Is(const Control& control) const {
        return name == control.name && window == control.window && widget;
    }
};

// The controls found last, the latest first. A handler addresses a few controls many times over
// (a pass over the batch list reads its grid some 80,000 times), and comparing two short names is
// far cheaper than two map searches and a cast. Emptied of a window when it goes.
std::array<RecentControl, 4> recentControls;

struct Runtime {
    std::map<std::string, WindowTemplate> templates;
    std::map<std::string, LoadedWindow> loaded;
    std::vector<ExitRoutine> exitRoutines;
    std::vector<std::string> pendingUnloads;
    bool cleanedUp = false;
    QEventLoop* mainLoop = nullptr;
};

Runtime& State() {
    static Runtime runtime;
    return runtime;
}

QHash<QString, ControlFactory>& Factories() {
    static QHash<QString, ControlFactory> factories;
    return factories;
}

template <class T>
void RegisterBuiltIn(const char* name) {
    if (!Factories().contains(QLatin1String(name))) {
        Factories().insert(QLatin1String(name), [](QWidget* parent) { return new T(parent); });
    }
}

void RegisterBuiltInControls() {
    RegisterBuiltIn<FormWindow>("FormWindow");
    RegisterBuiltIn<TextLabel>("TextLabel");
    RegisterBuiltIn<EditBox>("EditBox");
    RegisterBuiltIn<KeyButton>("KeyButton");
    RegisterBuiltIn<PictureButton>("PictureButton");
    RegisterBuiltIn<PictureBox>("PictureBox");
    RegisterBuiltIn<RadioBox>("RadioBox");
    RegisterBuiltIn<TimerControl>("TimerControl");
    RegisterBuiltIn<BalloonTip>("BalloonTip");
    RegisterBuiltIn<CommonDialog>("CommonDialog");
    RegisterBuiltIn<PopupMenu>("PopupMenu");
    RegisterBuiltIn<MenuItem>("MenuItem");
}

// Creates the program's own control classes by name, the standard Qt widgets otherwise.
class FormLoader : public QUiLoader {
public:
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        auto it = Factories().constFind(className);
        if (it == Factories().constEnd()) return QUiLoader::createWidget(className, parent, name);
        QWidget* widget = (*it)(parent);
        widget->setObjectName(name);
        return widget;
    }
};

// Keeps input from the windows that a modal window has disabled; their timers keep running.
class InputBlocker : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Shortcut:
            case QEvent::ShortcutOverride:
            case QEvent::ContextMenu:
            case QEvent::InputMethod:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::NonClientAreaMouseButtonRelease:
            case QEvent::NonClientAreaMouseButtonDblClick:
                break;
            case QEvent::Close:
                if (!event->spontaneous()) return false;
                break;
            default:
                return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) {
            // Events for the native window of a widget.
            if (auto* window = qobject_cast<QWindow*>(watched)) {
                for (auto& [name, entry] : State().loaded) {
                    if (entry.widget && entry.blocked > 0 && entry.widget->windowHandle() == window)
                        return true;
                }
            }
            return false;
        }
        auto* form = qobject_cast<FormWindow*>(widget->window());
        if (!form) return false;
        for (auto& [name, entry] : State().loaded) {
            if (entry.widget == form) return entry.blocked > 0;
        }
        return false;
    }
};

LoadedWindow* FindLoaded(const std::string& window) {
    auto it = State().loaded.find(window);
    if (it == State().loaded.end() || !it->second.form()) return nullptr;
    return &it->second;
}

void ShowFatalErrorBox(const std::string& message) {
    if (!QApplication::instance()) {
        std::fprintf(stderr, "致命错误: %s\n", message.c_str());
        return;
    }
    CurrentDialogResponder().ShowFatalError(message);
}

QMetaMethod FindSignal(const QObject* object, const std::string& event) {
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name() == event.c_str()) {
            return method;
        }
    }
    return {};
}

void Connect(const std::string& window, QWidget* control, const EventBinding& binding) {
    const std::string where = window + "." + binding.control + "." + binding.event;
    const QMetaMethod signal = FindSignal(control, binding.event);
    if (!signal.isValid()) FatalError("控件没有此事件: " + where);
    auto* relay = new BindingRelay(binding.handler, control);
    const char* slot = nullptr;
    if (signal.parameterCount() == 0 && std::holds_alternative<PlainHandler>(binding.handler)) {
        slot = "fire0()";
    } else if (signal.parameterCount() == 2 &&
               std::holds_alternative<KeyHandler>(binding.handler)) {
        slot = "fire2(int,int)";
    } else if (signal.parameterCount() == 3 &&
               std::holds_alternative<MouseHandler>(binding.handler)) {
        slot = "fire3(int,int,int)";
    }
    if (!slot) FatalError("事件处理函数的参数不符: " + where);
    const QMetaMethod target = relay->metaObject()->method(relay->metaObject()->indexOfSlot(slot));
    QObject::connect(control, signal, relay, target);
}

void ApplyFrame(FormWindow* window, QWidget* owner) {
    Qt::WindowFlags flags;
    const QString frame = window->frame();
    if (frame == QLatin1String("none")) {
        flags = Qt::Window | Qt::FramelessWindowHint;
    } else if (frame == QLatin1String("dialog")) {
        // A tool window: in front of its owner, and no taskbar button of its own.
        flags =
            Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    } else {
        flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    }
    window->setParent(owner, flags);
    window->setFixedSize(window->size());
}

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

void RunCleanup() {
    Runtime& runtime = State();
    if (runtime.cleanedUp) return;
    runtime.cleanedUp = true;
    // The routine registered last runs first.
    for (auto it = runtime.exitRoutines.rbegin(); it != runtime.exitRoutines.rend(); ++it) (*it)();
    CloseAllDatabases();
}

// The window is gone (closed, or destroyed with its owner): forget it, and end the message loop
// when it was the program's last window.
void ForgetWindow(const std::string& name, const QObject* widget) {
    Runtime& runtime = State();
    auto it = runtime.loaded.find(name);
    if (it != runtime.loaded.end() && (!it->second.widget || it->second.widget == widget)) {
        runtime.loaded.erase(it);
        for (RecentControl& recent : recentControls) {
            if (recent.window == name) recent = RecentControl{};
        }
    }
    bool anyLeft = false;
    for (auto& [other, entry] : runtime.loaded) anyLeft = anyLeft || entry.widget;
    if (!anyLeft && runtime.mainLoop) runtime.mainLoop->quit();
}

FormWindow* CreateWindow(const WindowTemplate& tmpl, QWidget* owner) {
    QFile file(QStringLiteral(":/forms/%1.ui").arg(QString::fromStdString(tmpl.name)));
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    // A loader loads every Qt Designer widget plugin on the library paths when it is made (Qt
    // Quick's among them, a good part of the start-up); the templates use none, so the paths are
    // hidden while it is made.
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    FormLoader loader;
    QCoreApplication::setLibraryPaths(libraryPaths);
    QWidget* top = loader.load(&file, nullptr);
    auto* window = qobject_cast<FormWindow*>(top);
    if (!window) {
        delete top;
        return nullptr;
    }
    window->setObjectName(QString::fromStdString(tmpl.name));
    ApplyFrame(window, owner);
    return window;
}

// Every text of the program is Chinese, so the standard buttons and dialogs (OK, the file and
// print dialogs) are too, whatever the user's locale. Without the translations they stay English.
// Connects the template's bindings to the loaded window: the controls' events to their signals,
// QueryClose to the window's close. Returns the Created handler, null when there is none.
PlainHandler BindEvents(const std::string& window, const WindowTemplate& tmpl, FormWindow* widget,
                        LoadedWindow& entry) {
    PlainHandler created = nullptr;
    for (const EventBinding& binding : tmpl.bindings) {
        if (!binding.control.empty()) {
            Connect(window, FindControlWidget({window, binding.control}), binding);
        } else if (binding.event == "Created" &&
                   std::holds_alternative<PlainHandler>(binding.handler)) {
            created = std::get<PlainHandler>(binding.handler);
        } else if (binding.event == "QueryClose" &&
                   std::holds_alternative<QueryCloseHandler>(binding.handler)) {
            entry.queryClose = std::get<QueryCloseHandler>(binding.handler);
        } else {
            FatalError("窗口没有此事件: " + window + "." + binding.event);
        }
    }
    if (entry.queryClose) {
        QueryCloseHandler handler = entry.queryClose;
        widget->queryClose = [handler] {
            std::optional<bool> result;
            DispatchHandler([&] { result = handler(); });
            return result.value_or(true);
        };
    }
    return created;
}

// The modal wait of a shown window: every other loaded window without an owner takes no input,
// and a nested event loop runs until the window closes; then each gets its input back.
void WaitUntilClosed(const std::string& window, FormWindow* widget) {
    std::vector<std::string> disabled;
    for (auto& [name, other] : State().loaded) {
        if (name != window && other.widget && other.owner.empty()) {
            ++other.blocked;
            disabled.push_back(name);
        }
    }
    {
        QPointer<FormWindow> guard(widget);
        NestedLoopScope scope;
        QEventLoop loop;
        QObject::connect(widget, &QObject::destroyed, &loop, &QEventLoop::quit);
        widget->closed = [window, widget, &loop] {
            ForgetWindow(window, widget);
            loop.quit();
        };
        loop.exec();
        if (guard) guard->closed = [window, widget] { ForgetWindow(window, widget); };
    }
    for (const std::string& name : disabled) {
        if (LoadedWindow* other = FindLoaded(name)) --other->blocked;
    }
}

void LoadStandardTranslations() {
    const QString name = QStringLiteral("qtbase_zh_CN");
    if (qApp->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* translator = new QTranslator(qApp);
    translator->setObjectName(name);
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
}

}  // namespace

void RegisterControlClass(const QString& className, ControlFactory factory) {
    Factories().insert(className, std::move(factory));
}

namespace {

// The control's entry among the recent ones, brought to the front; nullptr for a window itself.
RecentControl* FindRecent(const Control& control) {
    std::array<RecentControl, 4>& recent = recentControls;
    for (std::size_t i = 0; i < recent.size(); ++i) {
        if (recent[i].Is(control)) {
            if (i > 0) std::rotate(recent.begin(), recent.begin() + i, recent.begin() + i + 1);
            return &recent.front();
        }
    }
    LoadedWindow* entry = FindLoaded(control.window);
    if (!entry) FatalError("窗口未载入: " + control.window);
    if (control.name.empty()) return nullptr;
    QPointer<QWidget>& known = entry->controls[control.name];
    if (!known) {
        known = entry->widget->findChild<QWidget*>(QString::fromStdString(control.name));
        if (!known) FatalError("窗口没有此控件: " + control.window + "." + control.name);
    }
    std::move_backward(recent.begin(), recent.end() - 1, recent.end());
    recent.front() = RecentControl{control.window, control.name, known};
    return &recent.front();
}

}  // namespace

QWidget* FindControlWidget(const Control& control) {
    if (recentControls[0].Is(control)) return recentControls[0].widget;
    if (RecentControl* recent = FindRecent(control)) return recent->widget;
    return FindLoaded(control.window)->widget;
}

QObject* FindControlAs(const Control& control, const QMetaObject& type) {
    RecentControl& latest = recentControls[0];
    if (latest.castTo == &type && latest.Is(control)) return latest.cast;
    RecentControl* recent = FindRecent(control);
    if (!recent) return type.cast(FindLoaded(control.window)->widget);
    recent->castTo = &type;
    recent->cast = type.cast(recent->widget);
    return recent->cast;
}

void InitRuntime(const std::vector<WindowTemplate>& templates) {
    SetFatalErrorHandler(ShowFatalErrorBox);
    RegisterBuiltInControls();
    LoadStandardTranslations();
    // 宋体 is drawn with an installed Song (Ming) face.
    QFont::insertSubstitutions(QStringLiteral("宋体"), {QStringLiteral("AR PL UMing CN"),
                                                        QStringLiteral("Noto Serif CJK SC")});
    Runtime& runtime = State();
    runtime.cleanedUp = false;
    for (const WindowTemplate& tmpl : templates) runtime.templates[tmpl.name] = tmpl;
    static InputBlocker* blocker = nullptr;
    if (!blocker) {
        blocker = new InputBlocker;
        qApp->installEventFilter(blocker);
    }
}

void RegisterExitRoutine(ExitRoutine routine) {
    State().exitRoutines.push_back(routine);
}

bool LoadStartWindow(const std::string& window) {
    if (!LoadWindow(window, "", false)) FatalError("载入启动窗口失败");
    return true;
}

void RunMessageLoop() {
    Runtime& runtime = State();
    bool anyLoaded = false;
    for (auto& [name, entry] : runtime.loaded) anyLoaded = anyLoaded || entry.widget;
    if (!anyLoaded) return;
    QEventLoop loop;
    runtime.mainLoop = &loop;
    loop.exec();
    runtime.mainLoop = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool LoadWindow(const std::string& window, const std::string& owner, bool modal) {
    Runtime& runtime = State();
    if (LoadedWindow* entry = FindLoaded(window)) {
        entry->widget->setWindowState(entry->widget->windowState() & ~Qt::WindowMinimized);
        entry->widget->show();
        entry->widget->raise();
        entry->widget->activateWindow();
        return true;
    }
    auto tmpl = runtime.templates.find(window);
    if (tmpl == runtime.templates.end()) return false;
    QWidget* ownerWidget = nullptr;
    if (!owner.empty()) {
        LoadedWindow* ownerEntry = FindLoaded(owner);
        if (!ownerEntry) return false;
        ownerWidget = ownerEntry->widget;
    }
    FormWindow* widget = CreateWindow(tmpl->second, ownerWidget);
    if (!widget) return false;

    LoadedWindow& entry = runtime.loaded[window];
    entry = LoadedWindow{};
    entry.widget = widget;
    entry.owner = owner;
    QObject::connect(widget, &QObject::destroyed,
                     [window](QObject* gone) { ForgetWindow(window, gone); });
    widget->closed = [window, widget] { ForgetWindow(window, widget); };

    const PlainHandler created = BindEvents(window, tmpl->second, widget, entry);
    CentreOnScreen(widget);
    if (created) DispatchHandler(created);
    QPointer<FormWindow> guard(widget);
    if (!guard) return false;
    QWidget* focus = widget->focusWidget();
    widget->show();
    widget->raise();
    widget->activateWindow();
    if (focus) focus->setFocus(Qt::OtherFocusReason);

    if (modal) WaitUntilClosed(window, widget);
    return true;
}

bool UnloadWindow(const std::string& window) {
    LoadedWindow* entry = FindLoaded(window);
    if (!entry) return false;
    if (InsideHandler()) {
        State().pendingUnloads.push_back(window);
        return true;
    }
    entry->form()->closingByProgram = true;
    entry->widget->close();
    return true;
}

void RunPendingUnloads() {
    std::vector<std::string> pending;
    pending.swap(State().pendingUnloads);
    for (const std::string& window : pending) UnloadWindow(window);
}

bool IsWindowLoaded(const std::string& window) {
    return FindLoaded(window) != nullptr;
}

void EndProgram(int exitCode) {
    RunCleanup();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

int RunProgram(int (*programStart)()) {
    const int code = programStart();
    RunCleanup();
    return code;
}
