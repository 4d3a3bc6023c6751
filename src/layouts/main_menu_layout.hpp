#pragma once

#include "forms/layout.hpp"
#include "platform/keys.hpp"
#include "session/session_block.hpp"

namespace layouts {

// The main screen: file names, printer parameters, the selection base and the function keys.
forms::ScreenLayout mainMenuLayout();

// Walks over the main screen's groups of fields: the file names (NFS, AFS, MFS, IFS, RFW,
// SFW), the printer parameters (pdest, psetup, fwidth, flength, foffset) and the two counts
// (slctcnt, filecnt).
forms::LayoutWalk fileNameFields();
forms::LayoutWalk printerFields();
forms::LayoutWalk selectionCountFields();

// The table entries the file name fields show, in walk order.
inline constexpr int FileNameFieldEntries[] = {session::names::NameFile,
                                               session::names::AddressFile,
                                               session::names::MiscFile,
                                               session::names::IndexFile,
                                               session::names::RelationshipWorkFile,
                                               session::names::SelectWorkFile};

// Where the selection base letters A, B and C stand over their labels.
struct BaseLetterPosition {
    int row;
    int column;
    char letter;
};
inline constexpr BaseLetterPosition BaseLetters[3] = {{10, 38, 'A'}, {10, 49, 'B'}, {11, 38, 'C'}};

// Where the "Fn" of a function key's label stands: F1 to F6 on rows 14 to 19, F9 on row 21.
inline constexpr int KeyLabelColumn = 8;
inline constexpr int FirstKeyLabelRow = 14;
inline constexpr int ExitKeyLabelRow = 21;
inline constexpr int keyLabelRow(int scanCode) {
    return scanCode == platform::scan::F9 ? ExitKeyLabelRow
                                          : FirstKeyLabelRow + scanCode - platform::scan::F1;
}

inline constexpr forms::FrameBox OuterFrame{1, 1, 24, 79};
inline constexpr forms::FrameBox InnerPanel{12, 41, 24, 79};

// Which area of the main screen is in use: its frame is drawn in the active colours (element
// 11) and the other one's in the idle colours (element 10).
enum class FrameInUse { MainScreen, InnerPanel };
void drawFrames(forms::Console& console, FrameInUse inUse);

} // namespace layouts
