#pragma once
// Where the main window's size rule and the header's size rule put things.
// Plain arithmetic, no Win32 header, so it can be tested natively.

#include "content/resource_contract.h"

struct ShellRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct MainLayout {
    ShellRect headerPanel;
    ShellRect questionPanel;
    ShellRect versionLabel;
};

constexpr int HeaderPanelHeight = 49;

inline int nonNegative(int value) { return value < 0 ? 0 : value; }

// From the main window's client size. Panel sizes never go below zero when
// the window is made tiny.
inline MainLayout mainLayout(int clientWidth, int clientHeight) {
    MainLayout layout;
    layout.headerPanel = {5, 2, nonNegative(clientWidth - 11), HeaderPanelHeight};
    layout.questionPanel = {5, 50, nonNegative(clientWidth - 11), nonNegative(clientHeight - 68)};
    layout.versionLabel = {clientWidth - 145, clientHeight - 16, 140, 15};
    return layout;
}

struct HeaderMove {
    int id;
    ShellRect place;
    bool invalidate;  // repaint at the new place
};

constexpr int HeaderMoveCount = 6;

struct HeaderLayout {
    HeaderMove moves[HeaderMoveCount];
};

// From the header panel's client width: the right block and the button
// follow the right edge, the subtitle takes what is left (never below zero).
inline HeaderLayout headerLayout(int clientWidth) {
    const int r = clientWidth;
    return HeaderLayout{{
        {HeaderLinkId, {r - 134, 0, 115, 18}, false},
        {HeaderById, {r - 134, 25, 26, 18}, false},
        {HeaderAuthorId, {r - 107, 25, 105, 18}, true},
        {HeaderSaveId, {r - 204, 25, 55, 18}, true},
        {HeaderSubtitleId, {110, 19, nonNegative(r - 324), 28}, true},
        {HeaderRightLineId, {r - 145, 0, 1, 50}, true},
    }};
}

// The main window's outer size when the quiz opens. 544 x 375 as always; a
// quiz that names a start view (the part of the question panel to show
// whole) gets a window that shows it, as far as the work area allows.
struct WindowSize {
    int width = 0;
    int height = 0;
};
constexpr WindowSize UsualWindowSize{544, 375};

struct StartSizeInput {
    int viewWidth = 0;  // the start view; 0 x 0 for none
    int viewHeight = 0;
    int frameWidth = 0;  // what the main window adds around its client area
    int frameHeight = 0;
    int panelWidth = 0;  // what the question panel adds around its content: border and scroll bar
    int panelHeight = 0;
    int workWidth = 0;  // the screen's work area
    int workHeight = 0;
};

inline WindowSize startWindowSize(const StartSizeInput& in) {
    if (in.viewWidth <= 0 || in.viewHeight <= 0) return UsualWindowSize;
    // The size rule's margins around the question panel: 11 across, 68 down.
    const int width = in.viewWidth + in.panelWidth + 11 + in.frameWidth;
    const int height = in.viewHeight + in.panelHeight + 68 + in.frameHeight;
    const auto within = [](int wanted, int usual, int work) {
        const int size = wanted > usual ? wanted : usual;
        return work > 0 && size > work ? (work > usual ? work : usual) : size;
    };
    return {within(width, UsualWindowSize.width, in.workWidth), within(height, UsualWindowSize.height, in.workHeight)};
}