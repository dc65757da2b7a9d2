// A scanner driver for the SANE scanner's tests: one device, "hanging:dev0", that scans a 2 x 2
// colour picture at once but takes long to stop. Its sane_cancel returns only when the file
// "release" appears in SANE_CONFIG_DIR (or after 20 seconds), and then writes "stopped" there, so a
// test can tell what happened while the device was stopping; "opened-by" there names the process
// that opened the device. Two more files in that folder change
// the scan: with "stuck-read" its sane_read stops answering (until "release", or 20 seconds), as a
// scanner does that was switched off while it scanned; with "short" it announces 4 lines and sends
// 2. SANE's dll backend loads it as libsane-hanging.so.1 from LD_LIBRARY_PATH.
#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

std::string configFile(const char* name) {
    const char* dir = std::getenv("SANE_CONFIG_DIR");
    return std::string(dir ? dir : ".") + "/" + name;
}

bool exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// Waits until "release" appears or 20 seconds passed.
void waitForRelease() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!exists(configFile("release")) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Red, green / blue, white.
const SANE_Byte kPicture[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};

SANE_Device device{"dev0", "Hanging", "Slow Stopper", "flatbed scanner"};
const SANE_Device* devices[] = {&device, nullptr};
SANE_Option_Descriptor countOption{SANE_NAME_NUM_OPTIONS, SANE_TITLE_NUM_OPTIONS, SANE_DESC_NUM_OPTIONS,
                                   SANE_TYPE_INT,         SANE_UNIT_NONE,         sizeof(SANE_Word),
                                   SANE_CAP_SOFT_DETECT,  SANE_CONSTRAINT_NONE,   {nullptr}};
int handle = 1;
size_t delivered = 0;

} // namespace

extern "C" {

SANE_Status sane_hanging_init(SANE_Int* version, SANE_Auth_Callback) {
    if (version) {
        *version = SANE_VERSION_CODE(SANE_CURRENT_MAJOR, 0, 0);
    }
    return SANE_STATUS_GOOD;
}

void sane_hanging_exit() {}

SANE_Status sane_hanging_get_devices(const SANE_Device*** list, SANE_Bool) {
    *list = devices;
    return SANE_STATUS_GOOD;
}

SANE_Status sane_hanging_open(SANE_String_Const name, SANE_Handle* h) {
    if (std::strcmp(name, "dev0") != 0) {
        return SANE_STATUS_INVAL;
    }
    // The process that opened the device, so a test can see it end.
    if (FILE* f = std::fopen(configFile("opened-by").c_str(), "w")) {
        std::fprintf(f, "%d", int(getpid()));
        std::fclose(f);
    }
    *h = &handle;
    return SANE_STATUS_GOOD;
}

void sane_hanging_close(SANE_Handle) {}

const SANE_Option_Descriptor* sane_hanging_get_option_descriptor(SANE_Handle, SANE_Int option) {
    return option == 0 ? &countOption : nullptr;
}

SANE_Status sane_hanging_control_option(SANE_Handle, SANE_Int option, SANE_Action action, void* value,
                                        SANE_Int* info) {
    if (info) {
        *info = 0;
    }
    if (option == 0 && action == SANE_ACTION_GET_VALUE) {
        *static_cast<SANE_Word*>(value) = 1;
        return SANE_STATUS_GOOD;
    }
    return SANE_STATUS_INVAL;
}

SANE_Status sane_hanging_get_parameters(SANE_Handle, SANE_Parameters* p) {
    p->format = SANE_FRAME_RGB;
    p->last_frame = SANE_TRUE;
    p->bytes_per_line = 6;
    p->pixels_per_line = 2;
    p->lines = exists(configFile("short")) ? 4 : 2;
    p->depth = 8;
    return SANE_STATUS_GOOD;
}

SANE_Status sane_hanging_start(SANE_Handle) {
    delivered = 0;
    return SANE_STATUS_GOOD;
}

SANE_Status sane_hanging_read(SANE_Handle, SANE_Byte* data, SANE_Int max, SANE_Int* length) {
    if (exists(configFile("stuck-read"))) {
        waitForRelease();
    }
    const size_t n = std::min(sizeof(kPicture) - delivered, size_t(max));
    *length = SANE_Int(n);
    if (n == 0) {
        return SANE_STATUS_EOF;
    }
    std::memcpy(data, kPicture + delivered, n);
    delivered += n;
    return SANE_STATUS_GOOD;
}

void sane_hanging_cancel(SANE_Handle) {
    waitForRelease();
    if (FILE* f = std::fopen(configFile("stopped").c_str(), "w")) {
        std::fclose(f);
    }
}

SANE_Status sane_hanging_set_io_mode(SANE_Handle, SANE_Bool) {
    return SANE_STATUS_UNSUPPORTED;
}

SANE_Status sane_hanging_get_select_fd(SANE_Handle, SANE_Int*) {
    return SANE_STATUS_UNSUPPORTED;
}

} // extern "C"
