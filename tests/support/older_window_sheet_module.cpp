// A window sheet module as an older build left it: its entry point has the
// name of the calls before they were versioned, and its table has their two
// calls of then. The window must refuse it by the entry's name; a window that
// called through the table would call nothing here and crash.
extern "C" __attribute__((visibility("default"))) const void* const* pasmir_window_sheet() {
    static const void* const calls[2] = {nullptr, nullptr};
    return calls;
}
