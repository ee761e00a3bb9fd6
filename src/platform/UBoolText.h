#pragma once

#include <QString>

// Reads a boolean setting whichever way it was written: "1"/"0", -1/"0" or "True"/"False".
// True for "true" in any case and for any non-zero integer; anything else gives defaultValue
// when the text is empty, false otherwise.
bool BoolFromText(const QString& text, bool defaultValue = false);
