// Linked into every program of a sanitizer build. It keeps reports about other people's libraries out of ours.

extern "C" {

// SDL leaves its D-Bus connection open.
const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
const char* __lsan_default_options() { return "print_suppressions=0"; }

// These are not instrumented, so their own synchronisation cannot be seen.
const char* __tsan_default_suppressions() { return "race:swrast_dri.so\nrace:libpulsecommon\n"; }

// What a graphics driver keeps in its globals would look lost once the driver is unloaded.
int dlclose(void*) { return 0; }
}
