#include "atelier/main_window_win.h"
#include "atelier/main_window_state_win.h"

namespace fs = std::filesystem;

static MainWindow* windowOf(HWND hwnd) { return reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

LRESULT CALLBACK MainWindow::proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    MainWindow* self = windowOf(hwnd);
    LRESULT result = 0;
    try {
        result = self ? self->handle(msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
    } catch (const std::exception& e) {
        // No exception leaves a window procedure: the author is told and the window goes on.
        MessageBoxW(hwnd, (L"Opération impossible : " + widen(frenchFailure(e))).c_str(), AppName,
                    MB_OK | MB_ICONERROR);
    }
    if (msg == WM_NCDESTROY && self) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        delete self;  // the window owns its state
    }
    return result;
}

LRESULT MainWindow::handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE: return onCreate() ? 0 : -1;
    case WM_SIZE: onSize(LOWORD(lp), HIWORD(lp)); return 0;
    case WM_COMMAND: onCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp)); return 0;
    case WM_NOTIFY: return onNotify(reinterpret_cast<const NMHDR*>(lp));
    case WM_TIMER: onTimer(wp); return 0;
    case WM_CLOSE: onClose(); return 0;
    case WM_DROPFILES: onDropFiles(reinterpret_cast<HDROP>(wp)); return 0;
    case WM_INITMENUPOPUP: onInitMenu(reinterpret_cast<HMENU>(wp)); return 0;
    case WM_GETMINMAXINFO: onGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lp)); return 0;
    case WM_DPICHANGED: onDpiChanged(HIWORD(wp), *reinterpret_cast<const RECT*>(lp)); return 0;
    case WM_CTLCOLORSTATIC: return onCtlColorStatic(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
    case WmQuizMade: onQuizMade(reinterpret_cast<BuildJob*>(lp)); return 0;
    case WmThumbnailMade: onThumbnailMade(reinterpret_cast<ThumbnailMade*>(lp)); return 0;
    case WmStart: onStart(); return 0;
    case WM_SETCURSOR: return onSetCursor() ? TRUE : DefWindowProcW(hwnd_, msg, wp, lp);
    case WM_LBUTTONDOWN: onMouseDown(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); return 0;
    case WM_MOUSEMOVE: onMouseMove(GET_X_LPARAM(lp)); return 0;
    case WM_LBUTTONUP: onMouseUp(); return 0;
    case WM_CAPTURECHANGED: onCaptureLost(reinterpret_cast<HWND>(lp)); return 0;
    case WM_QUERYENDSESSION: writeRecovery(); return TRUE;
    case WM_DESTROY: onDestroy(); return 0;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

// ---------------------------------------------------------------- creation

// The system's message font at the window's resolution, and the sizes that follow from it.
void MainWindow::measureFont() {
    font_.reset(messageFontAt(dpi_, FW_NORMAL));
    boldFont_.reset(messageFontAt(dpi_, FW_BOLD));
    ScreenDc screen;
    Selection selected(screen.get(), font_.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.get(), &metrics);
    SIZE size{};
    // The dialog manager's average width: the alphabet's width over 52.
    GetTextExtentPoint32W(screen.get(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
    dialog_.x = std::max(1, static_cast<int>((size.cx / 26 + 1) / 2));
    dialog_.y = std::max(1, static_cast<int>(metrics.tmHeight));
    thumbnailSide_ = thumbnailSide(ThumbnailUnits, dialog_.y);
}

// Every child speaks the message font; the titles in bold.
void MainWindow::applyFonts() {
    EnumChildWindows(
        hwnd_,
        [](HWND child, LPARAM font) -> BOOL {
            SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(font_.get()));
    SendMessageW(questionTitle_, WM_SETFONT, reinterpret_cast<WPARAM>(boldFont_.get()), TRUE);
    SendMessageW(settingsTitle_, WM_SETFONT, reinterpret_cast<WPARAM>(boldFont_.get()), TRUE);
}

// Moved to a screen of another resolution (or the author changed its scale):
// new fonts, sizes and thumbnails, in the rectangle Windows proposes.
void MainWindow::onDpiChanged(UINT dpi, const RECT& suggested) {
    if (dpi == 0 || dpi == dpi_) return;
    UINT old = dpi_;
    dpi_ = dpi;
    GdiObject<HFONT> oldFont(font_.release()), oldBold(boldFont_.release());  // in use until the children let go
    measureFont();
    applyFonts();
    for (int c = 0; c < Header_GetItemCount(ListView_GetHeader(list_)); ++c)
        ListView_SetColumnWidth(list_, c, MulDiv(ListView_GetColumnWidth(list_, c), static_cast<int>(dpi), static_cast<int>(old)));
    if (listWidth_) listWidth_ = MulDiv(listWidth_, static_cast<int>(dpi), static_cast<int>(old));
    // The list's thumbnails are remade at the new size.
    ListView_SetImageList(list_, nullptr, LVSIL_SMALL);
    listImages_.reset();
    imageOf_.clear();
    rowKeys_.clear();
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    relayout();
    refreshing_ = true;
    refreshList();
    refreshing_ = false;
}

bool MainWindow::onCreate() {
    dpi_ = dpiOfWindow(hwnd_);
    measureFont();
    createQuizGdi(playerColours_);
    createControls();
    thumbnailWorker_ = std::make_unique<ThumbnailWorker>(hwnd_);
    DragAcceptFiles(hwnd_, TRUE);
    wchar_t local[MAX_PATH] = {};
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, local))) {
        recoveryFolder_ = fs::path(local) / L"Zelto Atelier" / L"recuperation";
        FILETIME now{};
        GetSystemTimeAsFileTime(&now);
        const uint64_t started = uint64_t(now.dwHighDateTime) << 32 | now.dwLowDateTime;
        recoveryFile_ = recoveryFolder_ / pathFromUtf8(recoveryCopyName(started, GetCurrentProcessId()));
        holdRecoveryLock();
    }
    recent_ = loadRecentFiles();
    recentMenu_ = GetSubMenu(GetSubMenu(GetMenu(hwnd_), 0), RecentMenuPosition);
    refreshAll();
    PostMessageW(hwnd_, WmStart, 0, 0);
    return true;
}

void MainWindow::onStart() {
    bool recovered = offerRecovery();
    if (!recovered && !startFile_.empty()) openFile(fs::path(startFile_));
    refreshAll();
}

void MainWindow::onDestroy() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (GetWindowPlacement(hwnd_, &placement)) saveWindowPlacement(placement);
    thumbnailWorker_.reset();  // before the window it posts to is gone
    if (runningProgress_) runningProgress_->cancelled = true;  // a build's result would have nowhere to go
    // Closing went through the prompt: what was not saved was not wanted.
    dropRecovery();
    PostQuitMessage(0);
}

static HWND createChild(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int id, DWORD exStyle = 0) {
    return CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

HWND MainWindow::createBox(const FormBox& box) {
    switch (box.kind) {
    case BoxKind::Choice: {
        HWND combo = createChild(hwnd_, WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                                 box.id);
        for (const std::string& choice : box.choices)
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(choice).c_str()));
        return combo;
    }
    case BoxKind::Lines:
    case BoxKind::List:
        return createChild(hwnd_, WC_EDITW, L"",
                           WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, box.id,
                           WS_EX_CLIENTEDGE);
    case BoxKind::Line:
    case BoxKind::Number:
    case BoxKind::Colour:
    case BoxKind::Answers:
        break;
    }
    return createChild(hwnd_, WC_EDITW, L"", WS_TABSTOP | ES_AUTOHSCROLL, box.id, WS_EX_CLIENTEDGE);
}

void MainWindow::createControls() {
    list_ = createChild(hwnd_, WC_LISTVIEWW, L"",
                        WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | LVS_SHAREIMAGELISTS,
                        IdQuestionList, WS_EX_CLIENTEDGE);
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    const wchar_t* columns[] = {L"N°", L"Réponse", L"Question ou média", L"État"};
    const int widths[] = {20, 60, 90, 40};
    for (int c = 0; c < 4; ++c) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<wchar_t*>(columns[c]);
        column.cx = dialog_.cx(widths[c]);
        ListView_InsertColumn(list_, c, &column);
    }
    for (const Button& b : ListButtons) buttons_[b.id] = createChild(hwnd_, WC_BUTTONW, b.text, WS_TABSTOP, b.id);

    questionTitle_ = createChild(hwnd_, WC_STATICW, L"Question choisie", SS_LEFT, -1);
    settingsTitle_ = createChild(hwnd_, WC_STATICW, L"Réglages du quiz", SS_LEFT, -1);
    for (const FormBox& box : formBoxes()) {
        labels_[box.id] = createChild(hwnd_, WC_STATICW, widen(box.label).c_str(), SS_LEFT, -1);
        boxes_[box.id] = createBox(box);
    }
    buttons_[IdColourButton] = createChild(hwnd_, WC_BUTTONW, L"Choisir…", WS_TABSTOP, IdColourButton);
    swatch_ = createChild(hwnd_, WC_STATICW, L"", SS_SUNKEN, IdColourSwatch);
    buttons_[IdFillCodes] = createChild(hwnd_, WC_BUTTONW, L"Remplir", WS_TABSTOP, IdFillCodes);
    buttons_[IdMediaChoose] = createChild(hwnd_, WC_BUTTONW, L"Choisir…", WS_TABSTOP, IdMediaChoose);
    buttons_[IdAnswerPictureChoose] = createChild(hwnd_, WC_BUTTONW, L"Choisir…", WS_TABSTOP, IdAnswerPictureChoose);
    picturePreview_ = createChild(hwnd_, WC_STATICW, L"", SS_BITMAP | SS_CENTERIMAGE, IdPicturePreview);
    answerPicturePreview_ =
        createChild(hwnd_, WC_STATICW, L"", SS_BITMAP | SS_CENTERIMAGE, IdAnswerPicturePreview);
    buttons_[IdMediaOpen] = createChild(hwnd_, WC_BUTTONW, L"Écouter", WS_TABSTOP, IdMediaOpen);
    tryLabel_ = createChild(hwnd_, WC_STATICW, L"Essa&yer une réponse", SS_LEFT, -1);
    tryBox_ = createChild(hwnd_, WC_EDITW, L"", WS_TABSTOP | ES_AUTOHSCROLL, IdTryBox, WS_EX_CLIENTEDGE);
    tryVerdictLabel_ = createChild(hwnd_, WC_STATICW, L"", SS_LEFT, IdTryVerdict);
    problemsLabel_ = createChild(hwnd_, WC_STATICW, L"Problèmes (double-clic pour y aller)", SS_LEFT, -1);
    progressLabel_ = createChild(hwnd_, WC_STATICW, L"", SS_RIGHT, -1);
    progress_ = createChild(hwnd_, PROGRESS_CLASSW, L"", PBS_MARQUEE, -1);
    buttons_[IdCancelBuild] = createChild(hwnd_, WC_BUTTONW, L"Annuler", WS_TABSTOP, IdCancelBuild);
    showBuilding(false);
    problems_ = createChild(hwnd_, WC_LISTBOXW, L"", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                            IdProblems, WS_EX_CLIENTEDGE);

    applyFonts();
}

// ------------------------------------------------------------------ layout

// The try box's word on the background the player gives it.
LRESULT MainWindow::onCtlColorStatic(HDC dc, HWND control) {
    HBRUSH brush = nullptr;
    if (control == swatch_ && swatchBrush_.get()) return reinterpret_cast<LRESULT>(swatchBrush_.get());
    if (control == tryVerdictLabel_ && tryVerdict_) {
        switch (*tryVerdict_) {
        case Verdict::Empty: break;
        case Verdict::Right: brush = playerColours_.rightBrush.get(); break;
        case Verdict::Wrong: brush = playerColours_.wrongBrush.get(); break;
        case Verdict::Anagram: brush = playerColours_.anagramBrush.get(); break;
        default: brush = playerColours_.hintBrush.get(); break;
        }
    }
    if (!brush) return DefWindowProcW(hwnd_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    LOGBRUSH info{};
    if (GetObjectW(brush, sizeof info, &info)) SetBkColor(dc, info.lbColor);
    return reinterpret_cast<LRESULT>(brush);
}

// Room for the form, but never more than the screen the window is on.
void MainWindow::onGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = dialog_.cx(400);
    info->ptMinTrackSize.y = dialog_.cy(260);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    const RECT& work = monitor.rcWork;
    info->ptMinTrackSize.x = std::min<LONG>(info->ptMinTrackSize.x, work.right - work.left);
    info->ptMinTrackSize.y = std::min<LONG>(info->ptMinTrackSize.y, work.bottom - work.top);
}

void MainWindow::onSize(int width, int height) {
    const Dialog& d = dialog_;
    int margin = d.cx(Margin), gap = d.cy(Gap), row = d.cy(RowHeight);
    int problemsTop = height - margin - d.cy(ProblemsHeight);
    HDWP batch = BeginDeferWindowPos(80);
    auto place = [&batch](HWND w, int x, int y, int cx, int cy) {
        if (w) batch = DeferWindowPos(batch, w, nullptr, x, y, std::max(cx, 0), std::max(cy, 0), SWP_NOZORDER | SWP_NOACTIVATE);
    };
    int progressWidth = d.cx(100), cancelWidth = d.cx(ButtonWidth);
    int progressLeft = width - margin - cancelWidth - gap - progressWidth;
    place(problemsLabel_, margin, problemsTop - row - gap, width / 3, row);
    place(progressLabel_, width / 3, problemsTop - row - gap + d.cy(2), progressLeft - gap - width / 3, row);
    place(progress_, progressLeft, problemsTop - row - gap, progressWidth, row);
    place(buttons_[IdCancelBuild], width - margin - cancelWidth, problemsTop - row - gap, cancelWidth, row);
    place(problems_, margin, problemsTop, width - 2 * margin, d.cy(ProblemsHeight));

    // Left: the list over its buttons. Then two form columns.
    int columnsTop = margin;
    int bottom = problemsTop - row - 2 * gap;
    // Wide enough for its five buttons side by side.
    int minimum = 5 * d.cx(ButtonWidth) + 4 * gap;
    int listWidth = listWidth_ ? listWidth_ : (width - 2 * margin) / 4;
    listWidth = std::max(minimum, std::min(listWidth, width - 2 * margin - d.cx(2 * LabelWidth + 120)));
    int buttonsTop = bottom - row;
    place(list_, margin, columnsTop, listWidth, buttonsTop - gap - columnsTop);
    int buttonWidth = (listWidth - 4 * gap) / 5;
    int x = margin;
    for (const Button& b : ListButtons) {
        place(buttons_[b.id], x, buttonsTop, buttonWidth, row);
        x += buttonWidth + gap;
    }

    int formLeft = margin + listWidth + margin;
    splitter_ = RECT{margin + listWidth, columnsTop, formLeft, bottom};
    int columnWidth = (width - formLeft - 2 * margin) / 2;
    int labelWidth = d.cx(LabelWidth);
    auto layColumn = [&](HWND title, BoxOwner owner, int left) {
        int y = columnsTop;
        place(title, left, y, columnWidth, row);
        y += row + gap;
        for (const FormBox& box : formBoxes()) {
            if (box.owner != owner) continue;
            int h = box.kind == BoxKind::Lines ? d.cy(LinesRowHeight) : box.kind == BoxKind::List ? d.cy(CodesRowHeight) : row;
            int boxLeft = left + labelWidth + gap;
            int boxWidth = columnWidth - labelWidth - gap;
            int extra = box.id == IdColour ? IdColourButton : box.id == IdCodes ? IdFillCodes
                      : box.id == IdMedia ? IdMediaChoose : box.id == IdAnswerPicture ? IdAnswerPictureChoose : 0;
            if (extra == IdFillCodes) {
                // Under the label: the codes keep the column's width.
                place(buttons_[extra], left, y + row + gap, std::min(labelWidth, d.cx(ChooseWidth)), row);
            } else if (extra) {
                boxWidth -= d.cx(ChooseWidth) + gap;
                place(buttons_[extra], boxLeft + boxWidth + gap, y, d.cx(ChooseWidth), row);
            }
            if (box.id == IdColour) {
                boxWidth -= row + gap;
                place(swatch_, boxLeft + boxWidth + gap, y, row, row);
            }
            place(labels_[box.id], left, y + d.cy(2), labelWidth, row);
            // A drop-down's height includes its list.
            place(boxes_[box.id], boxLeft, y, boxWidth, box.kind == BoxKind::Choice ? row * 8 : h);
            y += h + gap;
        }
        return y;
    };
    int y = layColumn(questionTitle_, BoxOwner::Question, formLeft);
    place(tryLabel_, formLeft, y + gap + d.cy(2), labelWidth, row);
    place(tryBox_, formLeft + labelWidth + gap, y + gap, columnWidth - labelWidth - gap, row);
    place(tryVerdictLabel_, formLeft + labelWidth + gap, y + 2 * gap + row, columnWidth - labelWidth - gap, row);
    // Under the try box: the question's pictures side by side, or the button that plays its sound or video.
    int mediaTop = y + 4 * gap + 2 * row, mediaLeft = formLeft + labelWidth + gap;
    // The previews as large as the column lets two of them be, up to their size from the font.
    int preview = std::clamp((columnWidth - labelWidth - 2 * gap) / 2, MinThumbnailSide,
                             thumbnailSide(PreviewUnits, dialog_.y));
    place(picturePreview_, mediaLeft, mediaTop, preview, preview);
    place(answerPicturePreview_, mediaLeft + preview + gap, mediaTop, preview, preview);
    place(buttons_[IdMediaOpen], mediaLeft, mediaTop, d.cx(ButtonWidth), row);
    layColumn(settingsTitle_, BoxOwner::Settings, formLeft + columnWidth + margin);
    EndDeferWindowPos(batch);
    if (preview != previewSide_) {
        previewSide_ = preview;
        refreshPreviews();
    }
}

// ---------------------------------------------------------------- splitter

bool MainWindow::overSplitter(int x, int y) const {
    POINT point{x, y};
    return PtInRect(&splitter_, point) != FALSE;
}

bool MainWindow::onSetCursor() {
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(hwnd_, &point);
    if (draggedQuestion_ >= 0) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return true;
    }
    if (!dragging_ && !overSplitter(point.x, point.y)) return false;
    SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
    return true;
}

void MainWindow::onMouseDown(int x, int y) {
    if (!overSplitter(x, y)) return;
    dragging_ = true;
    dragOffset_ = x - splitter_.left;  // where in the gap it was taken: the gap moves with the mouse
    SetCapture(hwnd_);
}

void MainWindow::onMouseMove(int x) {
    if (!dragging_) return;
    listWidth_ = std::max(1, x - dragOffset_ - dialog_.cx(Margin));
    relayout();
}

void MainWindow::onMouseUp() {
    if (dragging_) ReleaseCapture();
    dragging_ = false;
    if (draggedQuestion_ < 0) return;
    int from = draggedQuestion_;
    draggedQuestion_ = -1;
    ReleaseCapture();
    // Dropped on a row: the question takes that row's place; below the last, the end.
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(list_, &point);
    LVHITTESTINFO hit{};
    hit.pt = point;
    int to = ListView_HitTest(list_, &hit);
    RECT client{};
    GetClientRect(list_, &client);
    if (to < 0 && PtInRect(&client, point)) to = static_cast<int>(history_.document().questions.size()) - 1;
    if (to >= 0) run(moveQuestion(history_.document(), from, to));
}

void MainWindow::onCaptureLost(HWND gainer) {
    if (gainer == hwnd_) return;
    dragging_ = false;
    draggedQuestion_ = -1;
}

void MainWindow::relayout() {
    RECT client{};
    GetClientRect(hwnd_, &client);
    onSize(client.right, client.bottom);
}

// -------------------------------------------------------------------- view

void MainWindow::refreshAll() {
    refreshing_ = true;
    int count = static_cast<int>(history_.document().questions.size());
    selected_ = std::clamp(selected_, 0, std::max(0, count - 1));
    refreshList();
    refreshForm();
    refreshing_ = false;
    refreshEnabled();
    refreshCaption();
    onTryTyped();
    scheduleCheck();
}

static std::wstring listText(const std::string& text) {
    std::wstring wide = widen(text);
    std::replace(wide.begin(), wide.end(), L'\n', L' ');
    return wide;
}

void MainWindow::refreshListRow(int index) {
    const Document& d = history_.document();
    if (index < 0 || index >= static_cast<int>(d.questions.size())) return;
    const Record& q = d.questions[index];
    std::wstring number = std::to_wstring(index + 1);
    std::wstring answer = listText(fieldText(q, field::Answer));
    std::string mediaField = mediaFieldName();
    std::string label = fieldText(q, field::Text);
    if (label.empty() && !mediaField.empty()) label = fieldText(q, mediaField);
    std::wstring question = listText(label);
    ListView_SetItemText(list_, index, 0, number.data());
    ListView_SetItemText(list_, index, 1, answer.data());
    ListView_SetItemText(list_, index, 2, question.data());
    QuestionStatus status = index < static_cast<int>(statuses_.size()) ? statuses_[index] : QuestionStatus::Fine;
    std::wstring state = status == QuestionStatus::Error ? L"erreur" : status == QuestionStatus::Warning ? L"à revoir" : L"";
    ListView_SetItemText(list_, index, 3, state.data());
    refreshRowImage(index);
}

void MainWindow::refreshList() {
    int count = static_cast<int>(history_.document().questions.size());
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    while (ListView_GetItemCount(list_) > count) ListView_DeleteItem(list_, ListView_GetItemCount(list_) - 1);
    while (ListView_GetItemCount(list_) < count) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = ListView_GetItemCount(list_);
        item.pszText = const_cast<wchar_t*>(L"");
        ListView_InsertItem(list_, &item);
    }
    prepareThumbnails();
    for (int i = 0; i < count; ++i) refreshListRow(i);
    if (count > 0) {
        ListView_SetItemState(list_, selected_, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list_, selected_, FALSE);
    }
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
}

void MainWindow::refreshForm() {
    bool wasRefreshing = refreshing_;
    refreshing_ = true;
    const Document& d = history_.document();
    const Record* question = selected_ < static_cast<int>(d.questions.size()) ? &d.questions[selected_] : nullptr;
    static const Record none;
    std::string mediaField = mediaFieldName();
    for (const FormBox& box : formBoxes()) {
        const Record& record = box.owner == BoxOwner::Settings ? d.settings : question ? *question : none;
        std::string text;
        if (box.id == IdMedia) {
            if (!mediaField.empty()) text = fieldText(record, mediaField);
        } else {
            text = boxTextOf(box, record);
        }
        HWND control = boxes_[box.id];
        if (windowTextUtf8(control) != text) setWindowTextUtf8(control, text);
    }
    std::wstring title = question ? L"Question " + std::to_wstring(selected_ + 1) : std::wstring(L"Aucune question");
    SetWindowTextW(questionTitle_, title.c_str());
    refreshPreviews();
    refreshing_ = wasRefreshing;
}

// Which boxes apply follows the kind, the answer count and the hint mode.
void MainWindow::refreshEnabled() {
    const Document& d = history_.document();
    refreshSwatch();
    const FormState state = formState(d, selected_);
    const std::pair<int, bool> boxes[] = {
        {IdAnswer, state.answer},         {IdAnswer2, state.secondAnswer && state.answer},
        {IdCaption2, state.secondAnswer}, {IdText, state.text},
        {IdHint, state.hint},             {IdHint2, state.secondHint},
        {IdMedia, state.media},           {IdAnswerPicture, state.answerPicture},
    };
    for (const auto& [id, on] : boxes) {
        EnableWindow(boxes_[id], on);
        EnableWindow(labels_[id], on);
    }
    EnableWindow(buttons_[IdMediaChoose], state.media);
    EnableWindow(buttons_[IdAnswerPictureChoose], state.answerPicture);
    ShowWindow(picturePreview_, state.picturePreview ? SW_SHOWNA : SW_HIDE);
    ShowWindow(answerPicturePreview_, state.answerPicturePreview ? SW_SHOWNA : SW_HIDE);
    ShowWindow(buttons_[IdMediaOpen], state.playButton ? SW_SHOWNA : SW_HIDE);
    SetWindowTextW(buttons_[IdMediaOpen], state.playIsVideo ? L"Regarder" : L"Écouter");
    EnableWindow(buttons_[IdQuestionDuplicate], state.duplicate);
    EnableWindow(buttons_[IdQuestionDelete], state.remove);
    EnableWindow(buttons_[IdQuestionUp], state.moveUp);
    EnableWindow(buttons_[IdQuestionDown], state.moveDown);
}

// The swatch shows the colour the box holds, or nothing while it is not one.
void MainWindow::refreshSwatch() {
    std::string text = boxTextOf(*formBoxById(IdColour), history_.document().settings);
    COLORREF colour = RGB(DefaultRed, DefaultGreen, DefaultBlue);
    bool valid = text.empty();
    if (text.size() == 7 && text[0] == '#' && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
        unsigned long value = std::strtoul(text.c_str() + 1, nullptr, 16);
        colour = RGB((value >> 16) & 255, (value >> 8) & 255, value & 255);
        valid = true;
    }
    swatchBrush_.reset(valid ? CreateSolidBrush(colour) : nullptr);
    InvalidateRect(swatch_, nullptr, TRUE);
}

void MainWindow::refreshCaption() {
    std::wstring caption = (history_.modified() ? L"*" : L"") + widen(displayName()) + L" - " + AppName;
    SetWindowTextW(hwnd_, caption.c_str());
}

void MainWindow::rememberRecent() {
    recent_ = withRecentFile(loadRecentFiles(), pathToUtf8(file_));
    saveRecentFiles(recent_);
}

// The "Fichiers récents" submenu, numbered for the keyboard.
void MainWindow::refreshRecentMenu(HMENU menu) {
    while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
    for (std::size_t i = 0; i < recent_.size(); ++i) {
        std::wstring item = L"&" + std::to_wstring(i + 1) + L" " + widen(recent_[i]);
        AppendMenuW(menu, MF_STRING, IdRecentFile + static_cast<UINT>(i), item.c_str());
    }
    if (recent_.empty()) AppendMenuW(menu, MF_STRING | MF_GRAYED, 0, L"(aucun)");
}

void MainWindow::onInitMenu(HMENU menu) {
    if (menu == recentMenu_) return refreshRecentMenu(menu);
    auto label = [](const wchar_t* verb, const std::string& what, const wchar_t* keys) {
        return std::wstring(verb) + (what.empty() ? L"" : L" " + widen(what)) + L"\t" + keys;
    };
    std::wstring undo = label(L"&Annuler", history_.undoName(), L"Ctrl+Z");
    std::wstring redo = label(L"&Rétablir", history_.redoName(), L"Ctrl+Y");
    ModifyMenuW(menu, IdEditUndo, MF_BYCOMMAND | MF_STRING | (history_.canUndo() ? MF_ENABLED : MF_GRAYED), IdEditUndo,
                undo.c_str());
    ModifyMenuW(menu, IdEditRedo, MF_BYCOMMAND | MF_STRING | (history_.canRedo() ? MF_ENABLED : MF_GRAYED), IdEditRedo,
                redo.c_str());
}

void MainWindow::select(int index) {
    selected_ = index;
    refreshing_ = true;
    refreshList();
    refreshing_ = false;
    refreshForm();
    refreshEnabled();
}


bool registerMainWindow(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = MainWindow::proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = MainWindowClass;
    return RegisterClassExW(&wc) != 0;
}

HWND createMainWindow(HINSTANCE instance, const std::wstring& file) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    int width = (work.right - work.left) * 24 / 25, height = (work.bottom - work.top) * 24 / 25;
    auto* state = new MainWindow(file);  // owned by the window from WM_NCCREATE on
    HWND hwnd = CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES, MainWindowClass, AppName,
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, work.left + (work.right - work.left - width) / 2,
                                work.top + (work.bottom - work.top - height) / 2, width, height, nullptr,
                                createAtelierMenu(), instance, state);
    WINDOWPLACEMENT placement{};
    if (hwnd && loadWindowPlacement(placement)) {
        // Where the author left it, on a screen that still exists; shown by the caller.
        placement.showCmd = SW_HIDE;
        placement.flags = 0;
        RECT& r = placement.rcNormalPosition;
        RECT visible{};
        RECT screen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                    GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                    GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
        if (IntersectRect(&visible, &r, &screen)) SetWindowPlacement(hwnd, &placement);
    }
    return hwnd;
}

