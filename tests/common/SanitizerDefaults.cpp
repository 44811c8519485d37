// Sanitizer settings built into every test program. CTest's ENVIRONMENT list
// does not survive GoogleTest's test discovery (only its first entry reaches
// the tests), so the programs carry their own defaults; a variable set in the
// environment still overrides them.

extern "C" {

const char* __asan_default_options()
{
    return ORVEL_ASAN_OPTIONS;
}

const char* __ubsan_default_options()
{
    return ORVEL_UBSAN_OPTIONS;
}

const char* __lsan_default_options()
{
    return ORVEL_LSAN_OPTIONS;
}

} // extern "C"
