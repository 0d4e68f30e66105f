// tvsheetxls FILE: reads the first sheet of an Excel 97 workbook through
// FreeXL and writes its cells to standard output for the client's spreadsheet
// import (SheetImport), which runs it as a child process. FreeXL misreads
// some crafted files; here that can cost no more than this process, which
// is held to limits of memory and processor time.
//
// Output, integers little-endian: "TVX1", rows (32 bits), columns (16 bits);
// per non-empty cell in row order: row and column (0-based, 32 and 16 bits),
// the length of the text (32 bits) and the text in UTF-8; then 0xFFFFFFFF.
// A file FreeXL refuses ends the program with status 3 and "STAGE CODE" on
// standard error.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <freexl.h>
#include <sys/resource.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TV_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TV_ADDRESS_SANITIZER 1
#endif

namespace {

void put(const void* data, size_t size)
{
    std::fwrite(data, 1, size, stdout);
}

void put32(uint32_t v)
{
    const unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    put(b, 4);
}

void put16(uint16_t v)
{
    const unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
    put(b, 2);
}

void limitResources()
{
    // The address-space limit would also stop the sanitizers' shadow memory:
    // the fuzzing build runs without it.
#ifndef TV_ADDRESS_SANITIZER
    const rlimit memory{rlim_t(2) << 30, rlim_t(2) << 30};
    setrlimit(RLIMIT_AS, &memory);
#endif
    const rlimit cpu{60, 60};
    setrlimit(RLIMIT_CPU, &cpu);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
}

int refuse(const char* stage, int code)
{
    std::fprintf(stderr, "%s %d", stage, code);
    return 3;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tvsheetxls FILE\n");
        return 64;
    }
    limitResources();
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);

    const void* handle = nullptr;
    int rc = freexl_open(argv[1], &handle);
    if (rc != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        return refuse("open", rc);
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    rc = freexl_select_active_worksheet(handle, 0);
    if (rc != FREEXL_OK)
        return refuse("sheet", rc);
    rc = freexl_worksheet_dimensions(handle, &rows, &columns);
    if (rc != FREEXL_OK)
        return refuse("dimensions", rc);
    put("TVX1", 4);
    put32(rows);
    put16(columns);
    char number[64];
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            rc = freexl_get_cell_value(handle, r, c, &value);
            if (rc != FREEXL_OK)
                return refuse("cell", rc);
            const char* text = nullptr;
            switch (value.type) {
            case FREEXL_CELL_INT:
                std::snprintf(number, sizeof number, "%d", value.value.int_value);
                text = number;
                break;
            case FREEXL_CELL_DOUBLE: {
                const double d = value.value.double_value;
                if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
                    std::snprintf(number, sizeof number, "%lld", static_cast<long long>(d));
                else
                    std::snprintf(number, sizeof number, "%.15g", d);
                text = number;
                break;
            }
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                text = value.value.text_value;
                break;
            default:
                break;
            }
            const size_t length = text ? std::strlen(text) : 0;
            if (length == 0)
                continue;
            put32(r);
            put16(c);
            put32(uint32_t(length));
            put(text, length);
        }
    }
    put32(0xFFFFFFFFu);
    freexl_close(handle);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
