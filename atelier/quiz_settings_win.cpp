/*
 * Adds to the settings column the colour's chooser button, its swatch and the button that fills
 * the reward codes, each created at and moved to the place the layout gives beside the column's
 * boxes. apply gives the swatch a new brush, which the window hands out through brushFor when the
 * swatch is painted. chooseColour and fillCodes change nothing themselves: each returns a command
 * setting one field of the settings, or none when the dialog is cancelled.
 */
#include "atelier/quiz_settings_win.h"

#include <commctrl.h>
#include <commdlg.h>

#include <optional>

#include "atelier/control_ids.h"
#include "atelier/model/reward_codes.h"
#include "win32/child_window_win.h"

namespace {

// The colour the settings give the player's background: its own when they
// name none, nothing for a text that is not a colour.
std::optional<Rgb> backgroundColour(const Record& settings) {
    // The colour box's text as the settings hold it. An empty text means no colour was given, so
    // the default stands in; any other text must read as a colour.
    const std::string text = boxTextOf(*formBoxById(IdColour), settings);
    return text.empty() ? std::optional<Rgb>(DefaultBackgroundColour) : colourOfText(text);
}

}  // namespace

void QuizSettings::create(HWND parent, const ColumnPlaces& places) {
    column_.create(parent, L"Réglages du quiz", places);
    const FormBoxPlace* colour = formBoxPlace(places, IdColour);
    colourChoose_ =
        createChild(parent, WC_BUTTONW, L"Choisir…", WS_VISIBLE | WS_TABSTOP, IdColourButton, at(colour->button));
    swatch_ = createChild(parent, WC_STATICW, L"", WS_VISIBLE | SS_SUNKEN, IdColourSwatch, at(colour->swatch));
    fillCodes_ = createChild(parent, WC_BUTTONW, L"Remplir", WS_VISIBLE | WS_TABSTOP, IdFillCodes,
                             at(formBoxPlace(places, IdCodes)->button));
}

void QuizSettings::place(const ColumnPlaces& places, WindowMoves& moves) {
    column_.place(places, moves);
    const FormBoxPlace* colour = formBoxPlace(places, IdColour);
    moves.place(colourChoose_, colour->button);
    moves.place(swatch_, colour->swatch);
    moves.place(fillCodes_, formBoxPlace(places, IdCodes)->button);
}

void QuizSettings::show(const Record& settings) { column_.show(settings, ""); }

void QuizSettings::apply(const FormState& state, const Record& settings) {
    column_.enable(IdCaption2, state.secondAnswer);
    const std::optional<Rgb> colour = backgroundColour(settings);
    // A text that is not a colour leaves the swatch with no brush. InvalidateRect has the swatch
    // painted again, so WM_CTLCOLORSTATIC picks up the new brush.
    swatchBrush_.reset(colour ? CreateSolidBrush(colorRef(*colour)) : nullptr);
    InvalidateRect(swatch_, nullptr, TRUE);
}

BoxEdit QuizSettings::edited(int id, int code, const Document& document) {
    return column_.edited(id, code, document, FieldTarget{}, "");
}

CommandPtr QuizSettings::chooseColour(HWND owner, const Document& document) {
    // Static, so the dialog's custom colours last from one opening to the next during the run.
    static COLORREF custom[16] = {};
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner;
    choose.rgbResult = colorRef(backgroundColour(document.settings).value_or(DefaultBackgroundColour));
    choose.lpCustColors = custom;
    choose.Flags = CC_FULLOPEN | CC_RGBINIT;
    if (!ChooseColorW(&choose)) return nullptr;
    const Rgb chosen{GetRValue(choose.rgbResult), GetGValue(choose.rgbResult), GetBValue(choose.rgbResult)};
    return setField(document, FieldTarget{}, field::Colour, FieldValue(colourText(chosen)));
}

CommandPtr QuizSettings::fillCodes(const Document& document) {
    std::vector<std::string> existing;
    // Codes already typed are kept only when the field holds a list of strings; otherwise filling
    // starts from none.
    if (auto value = fieldValue(document.settings, field::Codes))
        if (const auto* codes = std::get_if<std::vector<std::string>>(&*value)) existing = *codes;
    std::vector<std::string> codes =
        filledRewardCodes(existing, document.questions.size(), GetTickCount() ^ GetCurrentProcessId());
    return setField(document, FieldTarget{}, field::Codes, FieldValue(codes));
}
