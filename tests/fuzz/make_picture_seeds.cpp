// Writes the starting corpus of the picture fuzz target: small valid files of
// every format, in every orientation the format can carry, with and without
// transparency, and a few large enough to be fitted.

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/builder/picture_samples.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    const samples::Pixels small = samples::quadrants(24, 16), alpha = samples::quadrants(24, 16, true);
    for (int o = 1; o <= 8; ++o) {
        const samples::Pixels stored = samples::storedAs(small, o);
        const std::string n = std::to_string(o);
        write("jpeg-" + n + ".jpg", samples::jpeg(stored, o, 80));
        write("png-" + n + ".png", samples::png(stored, o));
        write("webp-" + n + ".webp", samples::webp(stored, o, o % 2 == 0));
    }
    write("png-alpha.png", samples::png(alpha));
    write("webp-alpha.webp", samples::webp(alpha, 0, true));
    write("gif.gif", samples::gif(small));
    write("gif-alpha.gif", samples::gif(alpha));
    write("bmp.bmp", samples::bmp(small));
    const samples::Pixels wide = samples::quadrants(300, 24);  // wider than the box: fitted
    write("jpeg-wide.jpg", samples::jpeg(samples::storedAs(wide, 6), 6, 70));
    write("png-wide.png", samples::png(wide));
    write("webp-wide.webp", samples::webp(wide));
    write("gif-wide.gif", samples::gif(wide));
    return 0;
}
