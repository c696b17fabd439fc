#include "x11_window_system.h"

#include "x11_hints.h"
#include "x11_reply.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <array>
#include <thread>

namespace {

// How long start-up waits for the window manager to tell the frame it will
// put round the query window. Window managers that answer do so within a
// few milliseconds; the wait ends as soon as the answer is there.
constexpr int kFrameAnswerTimeoutMs = 500;

xcb_window_t windowId(const QWidget &window)
{
    return xcb_window_t(window.winId());
}

int toLogical(int nativePixels, const QWidget &window)
{
    return qRound(nativePixels / window.devicePixelRatioF());
}

} // namespace

std::unique_ptr<WindowSystem> X11WindowSystem::connect()
{
    // The offscreen platform offers this interface too, with no X connection behind it.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    xcb_connection_t *connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    return std::make_unique<X11WindowSystem>(connection, root);
}

X11WindowSystem::X11WindowSystem(xcb_connection_t *connection, xcb_window_t root)
    : connection_(connection)
    , root_(root)
    , frames_(connection, root)
{
    // Asked for together, answered in one round trip.
    const std::array<std::pair<const char *, xcb_atom_t X11WindowSystem::*>, 8> atoms {{
        {"_NET_FRAME_EXTENTS", &X11WindowSystem::frameExtents_},
        {"_NET_REQUEST_FRAME_EXTENTS", &X11WindowSystem::requestFrameExtents_},
        {"_NET_SUPPORTED", &X11WindowSystem::netSupported_},
        {"_NET_WM_STATE", &X11WindowSystem::wmState_},
        {"_NET_WM_STATE_SKIP_TASKBAR", &X11WindowSystem::skipTaskbar_},
        {"_NET_WM_STATE_SKIP_PAGER", &X11WindowSystem::skipPager_},
        {"_NET_WM_WINDOW_TYPE", &X11WindowSystem::windowType_},
        {"_NET_WM_WINDOW_TYPE_NORMAL", &X11WindowSystem::normalWindowType_},
    }};
    std::array<xcb_intern_atom_cookie_t, atoms.size()> cookies {};
    for (std::size_t k = 0; k < atoms.size(); ++k)
        cookies[k] = xcb_intern_atom(connection_, 0, uint16_t(qstrlen(atoms[k].first)), atoms[k].first);
    for (std::size_t k = 0; k < atoms.size(); ++k) {
        if (const auto reply = ownReply(xcb_intern_atom_reply(connection_, cookies[k], nullptr)))
            this->*atoms[k].second = reply->atom;
    }

    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11WindowSystem::~X11WindowSystem()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

// What the running window manager supports; empty when none runs.
QList<xcb_atom_t> X11WindowSystem::supported() const
{
    const auto reply = ownReply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, root_, netSupported_, XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    return QList<xcb_atom_t>(atoms, atoms + xcb_get_property_value_length(reply.get()) / 4);
}

std::optional<QMargins> X11WindowSystem::readFrameExtents(xcb_window_t window) const
{
    const auto reply = ownReply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, frameExtents_, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto *sides = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
}

// Asked at every tick, so kept until the window manager changes it.
std::optional<QMargins> X11WindowSystem::frameExtents(xcb_window_t window) const
{
    if (const auto known = extentsCache_.constFind(window); known != extentsCache_.cend())
        return *known;
    return *extentsCache_.insert(window, readFrameExtents(window));
}

QMargins X11WindowSystem::frameMargins(const QWidget &window) const
{
    const std::optional<QMargins> extents =
        window.testAttribute(Qt::WA_WState_Created) ? frameExtents(windowId(window)) : std::nullopt;
    if (!extents)
        return WindowSystem::frameMargins(window);
    return QMargins(toLogical(extents->left(), window), toLogical(extents->top(), window),
                    toLogical(extents->right(), window), toLogical(extents->bottom(), window));
}

// Qt's position of a window lags behind a drag under some window managers,
// and it learns the frame only as it handles the window manager's events;
// the server knows both at once.
QRect X11WindowSystem::frameGeometry(const QWidget &window) const
{
    if (!window.testAttribute(Qt::WA_WState_Created) || !frameExtents(windowId(window)))
        return WindowSystem::frameGeometry(window);
    QPoint client = window.geometry().topLeft();
    if (window.isVisible()) {
        const QPoint native = frames_.clientPosition(windowId(window));
        client = QPoint(toLogical(native.x(), window), toLogical(native.y(), window));
    }
    const QMargins frame = frameMargins(window);
    return QRect(client - QPoint(frame.left(), frame.top()), window.size().grownBy(frame));
}

// Placed by its client area, the window lands where it should whether or not
// Qt has taken in the frame yet.
void X11WindowSystem::moveFrame(QWidget &window, const QPoint &framePosition)
{
    if (!window.testAttribute(Qt::WA_WState_Created))
        return WindowSystem::moveFrame(window, framePosition);
    const QMargins frame = frameMargins(window);
    window.setGeometry(QRect(framePosition + QPoint(frame.left(), frame.top()), window.size()));
}

// A window manager that tells the frame only after mapping the window gets it
// placed once more then.
void X11WindowSystem::placeByFrame(QWidget &window, std::function<void()> place)
{
    learnFrameBeforeShowing(windowId(window));
    place();
    placements_.append({&window, std::move(place), frameMargins(window)});
    // A window manager that starts later frames the window where it stands.
    if (!readFrameExtents(windowId(window)) && !supported().isEmpty()) {
        unframedFirstMap_ = &window;
        window.installEventFilter(this);
    }
}

void X11WindowSystem::learnFrameBeforeShowing(xcb_window_t window)
{
    if (readFrameExtents(window) || !supported().contains(requestFrameExtents_))
        return;
    xcb_client_message_event_t request {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = requestFrameExtents_;
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection_);
    // Qt reads the connection's events on a thread of its own, so the answer
    // is looked for on the window rather than waited for as an event.
    const QDeadlineTimer deadline(kFrameAnswerTimeoutMs);
    while (!readFrameExtents(window) && !deadline.hasExpired())
        QThread::msleep(1);
    extentsCache_.remove(window);
}

void X11WindowSystem::placeAgainIfFrameChanged(xcb_window_t window)
{
    placements_.removeIf([](const Placement &placement) { return !placement.window; });
    for (qsizetype k = 0; k < placements_.size(); ++k) {
        const Placement placement = placements_[k];
        if (windowId(*placement.window) != window)
            continue;
        // Placed again by the client's corner, as Qt places it.
        if (x11_hints::gravity(connection_, window) == XCB_GRAVITY_CENTER)
            x11_hints::setGravity(connection_, window, XCB_GRAVITY_STATIC);
        if (frameMargins(*placement.window) != placement.placedBy) {
            placements_.removeAt(k);
            placement.place();
        }
        return;
    }
}

// Transient for the query window, the panel is the window manager's to
// minimise, to keep on the query window's workspace and to stack directly
// above it, under compositing managers too.
void X11WindowSystem::dockPanel(QWidget &panel, const QWidget &window)
{
    panel.windowHandle()->setTransientParent(window.windowHandle());
    panel.installEventFilter(this);
}

// The Show event comes before Qt maps the window.
bool X11WindowSystem::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return QObject::eventFilter(watched, event);
    auto *window = static_cast<QWidget *>(watched);
    if (window == unframedFirstMap_) {
        window->removeEventFilter(this);
        unframedFirstMap_.clear();
        frameRoundCentre(windowId(*window));
    } else {
        prepareMap(windowId(*window));
    }
    return QObject::eventFilter(watched, event);
}

// A window manager that tells the frame only after mapping (KWin) puts it
// round the client where the client stands, half a frame off centre. With
// centre gravity on the first map it puts the frame's centre at the client's.
// Qt writes its own gravity as it maps the window, so the server is held from
// before that until the gravity is set again after it. Last before asking for
// the map, Qt merges its states into _NET_WM_STATE, and deletes the property
// when there are none, as for this window: an empty one is set here to see
// that come. A thread of its own lets the server go: on the way back to its
// event loop the main thread may wait for other clients (the accessibility
// bus), which the hold would block.
void X11WindowSystem::frameRoundCentre(xcb_window_t window)
{
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, wmState_, XCB_ATOM_ATOM, 32, 0, nullptr);
    xcb_grab_server(connection_);
    xcb_flush(connection_);
    firstMapRelease_ = std::jthread([connection = connection_, window, wmState = wmState_] {
        const auto statesSet = [&] {
            const auto reply = ownReply(xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, window, wmState, XCB_ATOM_ATOM, 0, 0), nullptr));
            return reply && reply->type != XCB_ATOM_NONE;
        };
        const QDeadlineTimer deadline(kFrameAnswerTimeoutMs);
        while (statesSet() && !deadline.hasExpired())
            QThread::msleep(1);
        x11_hints::setGravity(connection, window, XCB_GRAVITY_CENTER);
        xcb_ungrab_server(connection);
        xcb_flush(connection);
    });
}

// Window managers drop client-set states when a window is unmapped, and Qt
// only keeps the states it finds when it maps the window again. A normal
// window rather than a utility one: KWin hides an application's utility
// windows while another application is active.
void X11WindowSystem::prepareMap(xcb_window_t panel) const
{
    const auto reply = ownReply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, panel, wmState_, XCB_ATOM_ATOM, 0, 1024), nullptr));
    QList<xcb_atom_t> states;
    if (reply && reply->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        states = QList<xcb_atom_t>(atoms, atoms + xcb_get_property_value_length(reply.get()) / 4);
    }
    for (const xcb_atom_t skip : {skipTaskbar_, skipPager_}) {
        if (!states.contains(skip))
            states.append(skip);
    }
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, panel, wmState_, XCB_ATOM_ATOM, 32,
                        uint32_t(states.size()), states.constData());
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, panel, windowType_, XCB_ATOM_ATOM, 32, 1,
                        &normalWindowType_);
    xcb_flush(connection_);
}

bool X11WindowSystem::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    frames_.handle(*event);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
    if (notify->atom != frameExtents_)
        return false;
    extentsCache_.remove(notify->window);
    // After Qt has seen the same event and marked its own margins stale.
    const xcb_window_t window = notify->window;
    QMetaObject::invokeMethod(this, [this, window] { placeAgainIfFrameChanged(window); }, Qt::QueuedConnection);
    return false;
}
