#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace kippamoo::platform {

// libjpeg's own error handler calls exit(). These errors keep the message and
// jump back to the caller's setjmp(jumpBack) instead, so that a damaged
// picture is an error and not the end of the process.
struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jumpBack;
    char message[JMSG_LENGTH_MAX];

    // Makes these the errors of a compressor or decompressor, before it is created.
    template <typename Codec> void handle(Codec& codec)
    {
        codec.err = jpeg_std_error(&base);
        base.error_exit = [](j_common_ptr info) {
            auto* errors = reinterpret_cast<JpegErrors*>(info->err);
            (*info->err->format_message)(info, errors->message);
            std::longjmp(errors->jumpBack, 1);
        };
        message[0] = '\0';
    }
};

} // namespace kippamoo::platform
