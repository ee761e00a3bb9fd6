/*
 * Gives the base package an empty BindControls, so a plain package binds nothing.
 */
#include "ui/wizard/UUIPackage.h"

void TUIPackage::BindControls(QWidget&) {}
