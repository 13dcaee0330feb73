/*
 * Asks an X11 window manager, through the Motif hints property, to give a window a border and
 * title and to offer moving alone. It is a request the window manager may ignore. Without XCB
 * support in the build the function is empty, so callers need no platform check.
 */
#include "shell/title_bar_only.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(BRELVAN_HAVE_XCB)
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

namespace brelvan {

#if defined(BRELVAN_HAVE_XCB)
namespace {

// The Motif window manager hints: flags, functions, decorations, input mode, status.
constexpr std::uint32_t kHintsFunctions = 1U << 0;
constexpr std::uint32_t kHintsDecorations = 1U << 1;
constexpr std::uint32_t kFunctionMove = 1U << 2;
constexpr std::uint32_t kDecorationBorder = 1U << 1;
constexpr std::uint32_t kDecorationTitle = 1U << 3;
constexpr char kMotifHints[] = "_MOTIF_WM_HINTS";

}  // namespace

void ask_for_title_bar_only(QWidget& window) {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    // Leaves when the program does not run on X11, or when the widget is not a top-level window.
    if (x11 == nullptr || x11->connection() == nullptr || !window.isWindow()) return;
    xcb_connection_t* connection = x11->connection();
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(
        connection, 0, static_cast<std::uint16_t>(std::strlen(kMotifHints)), kMotifHints);
    // Waits for the server's answer. The reply is allocated by xcb and belongs to the caller,
    // hence the free() once the atom is copied.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) return;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    // The first word says which of the next two count: 1 | 2 = 3. Then come functions 4 and
    // decorations 2 | 8 = 10.
    const std::array<std::uint32_t, 5> hints{kHintsFunctions | kHintsDecorations, kFunctionMove,
                                             kDecorationBorder | kDecorationTitle, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), atom, atom, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
    // xcb buffers requests; flushing sends the change now.
    xcb_flush(connection);
}

#else

void ask_for_title_bar_only(QWidget&) {}

#endif

}  // namespace brelvan
