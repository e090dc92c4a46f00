#pragma once

#include <QString>

// The texts of the console's kind codes (the NM numbers of the server's _mainmenu, also stored as
// DataTag); "" for a code without one.
QString ConsoleKindText(int code);

namespace ConsoleKind {
constexpr int PublicData = 7810;
constexpr int PersonalData = 7820;
constexpr int EventData = 7830;
} // namespace ConsoleKind
