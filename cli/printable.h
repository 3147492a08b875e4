#pragma once
// Text of the user's shown back on a terminal: its control bytes (C0, DEL, the
// C1 controls) and bytes that are no UTF-8 are written as \xHH, so that an
// argument cannot retitle, clear or otherwise drive the terminal it is shown on.
#include <string>
#include <string_view>

std::string Printable(std::string_view Text);
