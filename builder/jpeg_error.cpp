#include "builder/jpeg_error.h"

#include <jerror.h>

namespace {

void jumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void noteWarning(j_common_ptr info, int level) {
    // Level -1 is a warning about the data; an early end is the one we refuse.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<JpegError*>(info->err)->truncated = true;
}

void printNothing(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* quietJpegErrors(JpegError& error) {
    jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpBack;
    error.manager.emit_message = noteWarning;
    error.manager.output_message = printNothing;
    error.truncated = false;
    return &error.manager;
}
