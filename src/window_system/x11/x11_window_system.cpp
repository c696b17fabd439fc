#include "x11_window_system.h"

#include "x11_answer_wait.h"
#include "x11_first_map.h"
#include "x11_hints.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <thread>

namespace {

xcb_window_t windowId(const QWidget &window)
{
    return xcb_window_t(window.winId());
}

int toLogical(int nativePixels, const QWidget &window)
{
    return qRound(nativePixels / window.devicePixelRatioF());
}

// A window manager may size a fixed-size window for a while (full screen or
// maximised until the program drops the state), and Qt takes that size in:
// the fixed size is the one the window is put back to.
QSize heldSize(const QWidget &window)
{
    return window.minimumSize() == window.maximumSize() ? window.minimumSize() : window.size();
}

} // namespace

std::unique_ptr<WindowSystem> X11WindowSystem::createIfOnXcb()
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
    , ewmh_(connection)
    , frames_(connection, root)
    , panels_(connection, ewmh_)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11WindowSystem::~X11WindowSystem()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

// Asked at every tick, so kept until the window manager changes it.
std::optional<QMargins> X11WindowSystem::frameExtents(xcb_window_t window) const
{
    if (const auto known = extentsCache_.constFind(window); known != extentsCache_.cend())
        return *known;
    return *extentsCache_.insert(window, ewmh_.frameExtents(window));
}

QMargins X11WindowSystem::frameMargins(const QWidget &window) const
{
    // A window manager that has gone leaves its extents on the windows it framed.
    if (window.isVisible() && frames_.standsBare(windowId(window)))
        return QMargins();
    const std::optional<QMargins> extents =
        window.testAttribute(Qt::WA_WState_Created) ? frameExtents(windowId(window)) : std::nullopt;
    if (!extents)
        return WindowSystem::frameMargins(window);
    return QMargins(toLogical(extents->left(), window), toLogical(extents->top(), window),
                    toLogical(extents->right(), window), toLogical(extents->bottom(), window));
}

// Qt's position of a window lags behind a drag under some window managers,
// and it learns the frame only as it handles the window manager's events;
// the server knows both at once. A window manager may also keep a frameless
// window from where Qt asked for it (mutter keeps one on the screen).
QRect X11WindowSystem::frameGeometry(const QWidget &window) const
{
    if (!window.testAttribute(Qt::WA_WState_Created) || (!window.isVisible() && !frameExtents(windowId(window))))
        return WindowSystem::frameGeometry(window);
    QPoint client = window.geometry().topLeft();
    if (window.isVisible()) {
        const QPoint native = frames_.clientPosition(windowId(window));
        client = QPoint(toLogical(native.x(), window), toLogical(native.y(), window));
    }
    const QMargins frame = frameMargins(window);
    return QRect(client - QPoint(frame.left(), frame.top()), heldSize(window).grownBy(frame));
}

// Placed by its client area, the window lands where it should whether or not
// Qt has taken in the frame yet.
// The window manager may move or size a window without Qt noticing (it pulls
// windows onto a shrunk screen, or drops a request during or as a drag ends),
// and Qt drops a request for the geometry it believes the window has: the
// server's geometry decides, and a fixed size is put back.
void X11WindowSystem::moveFrame(QWidget &window, const QPoint &framePosition)
{
    if (!window.testAttribute(Qt::WA_WState_Created))
        return WindowSystem::moveFrame(window, framePosition);
    // Qt restores a minimised window that is moved; shown again, it is docked at the next tick.
    if (window.isMinimized())
        return;
    const QMargins frame = frameMargins(window);
    const QRect client(framePosition + QPoint(frame.left(), frame.top()), heldSize(window));
    const qreal ratio = window.devicePixelRatioF();
    QRect native((QPointF(client.topLeft()) * ratio).toPoint(), (QSizeF(client.size()) * ratio).toSize());
    const std::optional<QRect> dockedTo =
        window.isVisible() ? nativeFrameDockedTo(window, framePosition) : std::nullopt;
    // The height stays the logical one: the panel's fixed size hints hold it there.
    if (dockedTo)
        native.moveTopLeft(dockedTo->topRight() + QPoint(1, 0));
    if (!dockedTo && (window.geometry() != client || !window.isVisible()))
        return window.setGeometry(client);
    if (frames_.clientGeometry(windowId(window)) == native)
        return;
    const std::array<uint32_t, 4> geometry {uint32_t(native.x()), uint32_t(native.y()), uint32_t(native.width()),
                                            uint32_t(native.height())};
    xcb_configure_window(connection_, windowId(window),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         geometry.data());
    xcb_flush(connection_);
}

// Scaled, the logical frame of the window stands up to a pixel off its real
// frame: a panel asked to stand against it is placed by the server's pixels.
std::optional<QRect> X11WindowSystem::nativeFrameDockedTo(const QWidget &panel, const QPoint &framePosition) const
{
    const QWidget *window = panels_.windowOf(panel);
    if (!window || !window->isVisible() || window->devicePixelRatioF() == 1.0)
        return std::nullopt;
    const QRect frame = frameGeometry(*window);
    if (framePosition != QPoint(frame.x() + frame.width(), frame.y()))
        return std::nullopt;
    const xcb_window_t id = windowId(*window);
    const QMargins extents = frames_.standsBare(id) ? QMargins() : frameExtents(id).value_or(QMargins());
    return frames_.clientGeometry(id).marginsAdded(extents);
}

// The window manager answers within a millisecond or two, which a window
// that waits for it right away loses from its start.
void X11WindowSystem::askForFrame(QWidget &window)
{
    const xcb_window_t id = windowId(window);
    if (framesAskedFor_.contains(id) || ewmh_.frameExtents(id)
        || !ewmh_.supported().contains(ewmh_->_NET_REQUEST_FRAME_EXTENTS))
        return;
    xcb_ewmh_request_frame_extents(ewmh_.get(), 0, id);
    xcb_flush(connection_);
    framesAskedFor_.append(id);
}

// A window manager that tells the frame only after mapping the window gets it
// placed once more then.
void X11WindowSystem::placeByFrame(QWidget &window, std::function<void()> place)
{
    askForFrame(window);
    waitForAskedFrame(windowId(window));
    place();
    placements_.append({&window, std::move(place), frameMargins(window)});
    // A window manager that starts later frames the window where it stands.
    if (!frameExtents(windowId(window)) && !ewmh_.supported().isEmpty()) {
        unframedFirstMap_ = &window;
        window.installEventFilter(this);
    }
}

void X11WindowSystem::waitForAskedFrame(xcb_window_t window)
{
    if (!framesAskedFor_.removeOne(window))
        return;
    // Qt reads the connection's events on a thread of its own, so the answer
    // is looked for on the window rather than waited for as an event.
    std::optional<QMargins> answer;
    waitForAnswer([&] { return (answer = ewmh_.frameExtents(window)).has_value(); });
    extentsCache_.insert(window, answer);
}

X11WindowSystem::Placement *X11WindowSystem::placementOf(xcb_window_t window)
{
    placements_.removeIf([](const Placement &placement) { return !placement.window; });
    const auto found = std::find_if(placements_.begin(), placements_.end(), [window](const Placement &placement) {
        return windowId(*placement.window) == window;
    });
    return found == placements_.end() ? nullptr : &*found;
}

void X11WindowSystem::dropPlacement(xcb_window_t window)
{
    placements_.removeIf([window](const Placement &placement) { return windowId(*placement.window) == window; });
}

// Only the first showing places the window: after it the user's place holds.
void X11WindowSystem::placeAgainIfFrameChanged(xcb_window_t window, bool lastLook)
{
    Placement *placement = placementOf(window);
    if (!placement)
        return;
    // Placed again by the client's corner, as Qt places it.
    if (x11_hints::gravity(connection_, window) == XCB_GRAVITY_CENTER)
        x11_hints::setGravity(connection_, window, XCB_GRAVITY_STATIC);
    const bool changed = frameMargins(*placement->window) != placement->placedBy;
    if (!changed && !lastLook)
        return;
    const std::function<void()> place = placement->place;
    dropPlacement(window);
    if (changed)
        place();
}

void X11WindowSystem::frameExtentsChanged(xcb_window_t window)
{
    if (Placement *placement = placementOf(window))
        placeAgainIfFrameChanged(window, placement->mapped);
    else
        panels_.refitPanelsOf(window);
}

// Once the window shows, a frame it was placed by ends its placement; one that
// differs is placed by as its notice comes. A window manager that tells the
// frame only after mapping has it placed by the first it tells.
void X11WindowSystem::windowMapped(xcb_window_t window)
{
    if (Placement *placement = placementOf(window)) {
        extentsCache_.remove(window);
        if (!frameExtents(window))
            placement->mapped = true;
        else if (frameMargins(*placement->window) == placement->placedBy)
            dropPlacement(window);
    }
    panels_.refitPanelsOf(window);
}

void X11WindowSystem::dockPanel(QWidget &panel, const QWidget &window)
{
    panels_.dock(panel, window);
    panel.installEventFilter(this);
}

void X11WindowSystem::refitOnFrameChange(QWidget &panel, std::function<void()> refit)
{
    panels_.setRefit(panel, std::move(refit));
}

void X11WindowSystem::followFrame(QWidget &window, std::function<void()> moved)
{
    followers_.follow(window, std::move(moved));
}

// Asked at every tick, so kept until the window manager changes it.
bool X11WindowSystem::isShaded(const QWidget &window) const
{
    if (!window.testAttribute(Qt::WA_WState_Created))
        return false;
    const xcb_window_t id = windowId(window);
    if (const auto known = shadedCache_.constFind(id); known != shadedCache_.cend())
        return *known;
    return *shadedCache_.insert(id, ewmh_.states(id).contains(ewmh_->_NET_WM_STATE_SHADED));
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
        firstMapRelease_ = x11_first_map::frameRoundCentre(connection_, ewmh_, windowId(*window));
    } else if (panels_.isPanel(*window)) {
        panels_.prepareMap(*window);
    }
    return QObject::eventFilter(watched, event);
}

// Each handled after Qt has seen the same event and marked its own frame
// margins stale.
bool X11WindowSystem::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const auto later = [this](auto handle) { QMetaObject::invokeMethod(this, handle, Qt::QueuedConnection); };
    if (const QList<xcb_window_t> moved = frames_.handle(*event); !moved.isEmpty() && !followers_.isEmpty())
        followers_.framesMoved(moved);
    switch (event->response_type & ~0x80) {
    case XCB_PROPERTY_NOTIFY: {
        const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
        const xcb_window_t window = notify->window;
        if (notify->atom == ewmh_->_NET_FRAME_EXTENTS) {
            extentsCache_.remove(window);
            later([this, window] { frameExtentsChanged(window); });
        } else if (notify->atom == ewmh_->_NET_WM_STATE) {
            shadedCache_.remove(window);
        } else if (notify->atom == ewmh_->_NET_WM_DESKTOP) {
            later([this, window] { panels_.followDesktop(window); });
        }
        break;
    }
    case XCB_MAP_NOTIFY: {
        const xcb_window_t window = static_cast<const xcb_map_notify_event_t *>(message)->window;
        later([this, window] { windowMapped(window); });
        break;
    }
    case XCB_REPARENT_NOTIFY: {
        const xcb_window_t window = static_cast<const xcb_reparent_notify_event_t *>(message)->window;
        later([this, window] { panels_.refitPanelsOf(window); });
        break;
    }
    default:
        break;
    }
    return false;
}
