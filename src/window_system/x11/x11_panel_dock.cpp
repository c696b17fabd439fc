#include "x11_panel_dock.h"

#include "x11_atoms.h"
#include "x11_reply.h"

#include <QWindow>

#include <algorithm>
#include <array>

namespace {

xcb_window_t windowId(const QWidget &window)
{
    return xcb_window_t(window.winId());
}

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
constexpr uint32_t kMotifFunctionsFlag = 1u << 0;
constexpr uint32_t kMotifDecorationsFlag = 1u << 1;
constexpr uint32_t kMotifMove = 1u << 2;
constexpr uint32_t kMotifMinimise = 1u << 3;
constexpr uint32_t kMotifClose = 1u << 5;

} // namespace

X11PanelDock::X11PanelDock(xcb_connection_t *connection, const X11Ewmh &ewmh)
    : connection_(connection)
    , ewmh_(ewmh)
{
    motifHints_ = internAtoms<1>(connection_, {"_MOTIF_WM_HINTS"})[0];
}

X11PanelDock::Docked &X11PanelDock::entry(QWidget &panel)
{
    docked_.removeIf([](const Docked &docked) { return !docked.panel; });
    for (Docked &docked : docked_) {
        if (docked.panel == &panel)
            return docked;
    }
    docked_.append({&panel, nullptr, nullptr});
    return docked_.last();
}

// Transient for the query window, the panel is the window manager's to
// minimise, to keep on the query window's workspace and to stack directly
// above it, under compositing managers too.
void X11PanelDock::dock(QWidget &panel, const QWidget &window)
{
    panel.windowHandle()->setTransientParent(window.windowHandle());
    entry(panel).window = &window;
}

void X11PanelDock::setRefit(QWidget &panel, std::function<void()> refit)
{
    entry(panel).refit = std::move(refit);
}

bool X11PanelDock::isPanel(const QWidget &widget) const
{
    return std::any_of(docked_.cbegin(), docked_.cend(),
                       [&widget](const Docked &docked) { return docked.panel == &widget && docked.window; });
}

const QWidget *X11PanelDock::windowOf(const QWidget &panel) const
{
    for (const Docked &docked : docked_) {
        if (docked.panel == &panel)
            return docked.window;
    }
    return nullptr;
}

QList<X11PanelDock::Docked> X11PanelDock::dockedTo(xcb_window_t window)
{
    docked_.removeIf([](const Docked &docked) { return !docked.panel; });
    QList<Docked> found;
    for (const Docked &docked : std::as_const(docked_)) {
        if (docked.window && windowId(*docked.window) == window)
            found.append(docked);
    }
    return found;
}

// Qt only keeps the states it finds when it maps the window again. A normal
// window rather than a utility one: KWin hides an application's utility
// windows while another application is active. Without the resize and
// maximise functions window managers offer neither. A window manager that
// took over from another may not carry the panel to the workspace its window
// goes to (openbox after mutter): the panel is put on the window's workspace
// before it maps, and sent there after.
void X11PanelDock::prepareMap(QWidget &panel)
{
    const xcb_window_t id = windowId(panel);
    QList<xcb_atom_t> states = ewmh_.states(id);
    for (const xcb_atom_t skip : {ewmh_->_NET_WM_STATE_SKIP_TASKBAR, ewmh_->_NET_WM_STATE_SKIP_PAGER}) {
        if (!states.contains(skip))
            states.append(skip);
    }
    xcb_ewmh_set_wm_state(ewmh_.get(), id, uint32_t(states.size()), states.data());
    xcb_atom_t normal = ewmh_->_NET_WM_WINDOW_TYPE_NORMAL;
    xcb_ewmh_set_wm_window_type(ewmh_.get(), id, 1, &normal);
    const std::array<uint32_t, 5> motif {kMotifFunctionsFlag | kMotifDecorationsFlag,
                                         kMotifMove | kMotifMinimise | kMotifClose, 0, 0, 0};
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, motifHints_, motifHints_, 32, uint32_t(motif.size()),
                        motif.data());
    const Docked &docked = entry(panel);
    if (const auto desktop = docked.window ? ewmh_.desktop(windowId(*docked.window)) : std::nullopt)
        xcb_ewmh_set_wm_desktop(ewmh_.get(), id, *desktop);
    xcb_flush(connection_);
}

void X11PanelDock::refitPanelsOf(xcb_window_t window)
{
    for (const Docked &docked : dockedTo(window)) {
        if (docked.refit)
            docked.refit();
    }
}

void X11PanelDock::followDesktop(xcb_window_t window)
{
    const std::optional<uint32_t> desktop = ewmh_.desktop(window);
    if (!desktop)
        return;
    for (const Docked &docked : dockedTo(window)) {
        const xcb_window_t panel = windowId(*docked.panel);
        if (!docked.panel->isVisible() || ewmh_.desktop(panel) == desktop)
            continue;
        xcb_ewmh_request_change_wm_desktop(ewmh_.get(), 0, panel, *desktop, XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
        xcb_flush(connection_);
    }
}
