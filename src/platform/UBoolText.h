#pragma once

#include <QString>

// Reads a boolean setting whichever way it was written: "1"/"0", -1/"0" or "True"/"False".
// True for "true" in any case and any non-zero integer, false for "false" and 0; any other
// text, the empty one included, gives defaultValue.
bool BoolFromText(const QString& text, bool defaultValue = false);
