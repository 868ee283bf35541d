/*
 * Command line entry: compiles a source into an encoded base, or runs a consultation on the
 * terminal. The exit status is 0 on success, 1 on failure and 2 when the arguments fit neither
 * command. Only the consultation runs on a thread with a larger stack.
 */
#include "engine/base/base_file.h"
#include "platform/text/runtime_error.h"
#include "tools/kvtool/compiler.h"
#include "tools/kvtool/consult.h"
#include "tools/kvtool/utf8.h"

#include <pthread.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

// kvtool compile SOURCE.kvs OUT.kv
// kvtool consult BASE

namespace {

int usage()
{
    std::cerr << "usage: kvtool compile SOURCE.kvs OUT.kv | kvtool consult BASE\n";
    return 2;
}

// Converts the source to Windows-1252, compiles it, prints the warnings and writes the encoded
// base. Warnings do not change the status.
int compile(const std::string& source_path, const std::string& out_path)
{
    std::ifstream in(source_path, std::ios::binary);
    if (!in) {
        std::cerr << source_path << ": cannot be read\n";
        return 1;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    const auto source = kavel::kvtool::utf8_vers_1252(bytes.str());
    if (!source) {
        std::cerr << source_path << ": not UTF-8, or holds a character that Windows-1252 lacks\n";
        return 1;
    }
    try {
        const auto compilation = kavel::kvtool::compile(*source, source_path);
        for (const auto& warning : compilation.warnings)
            std::cerr << source_path << ":" << warning.line
                      << ": warning: " << kavel::kvtool::en_utf8(warning.message) << "\n";
        const std::string encoded = kavel::engine::encode_base(compilation.base);
        // The output takes its final name only once it is fully written, so a failure leaves any
        // earlier base as it was.
        const std::string temporary = out_path + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << encoded;
            out.flush();
            // Tested after the flush, which brings out errors that buffering would hide. This
            // covers a failed opening too.
            if (!out) {
                std::cerr << out_path << ": cannot be written\n";
                return 1;
            }
        }
        if (std::rename(temporary.c_str(), out_path.c_str()) != 0) {
            std::cerr << out_path << ": cannot be written\n";
            return 1;
        }
    } catch (const kavel::RuntimeError& error) {
        std::cerr << kavel::kvtool::en_utf8(error.message()) << "\n";
        return 1;
    }
    return 0;
}

/// The programs run with this much stack, so that the engine's own depth limit, not the stack, ends a goal
/// too deep.
constexpr std::size_t programs_stack_size = std::size_t{64} << 20;

int on_the_programs_stack(const std::function<int()>& work)
{
    // Lives in this frame and is shared with the thread by pointer; the join below keeps the frame
    // alive until the work is done.
    struct Task {
        const std::function<int()>& work;
        int status = 1;
    } task{work};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // 64 << 20 is 67,108,864 bytes, or 64 MiB.
    pthread_attr_setstacksize(&attributes, programs_stack_size);
    pthread_t thread;
    const int created = pthread_create(
        &thread, &attributes,
        [](void* p) -> void* {
            auto& t = *static_cast<Task*>(p);
            t.status = t.work();
            return nullptr;
        },
        &task);
    pthread_attr_destroy(&attributes);
    if (created != 0)
        return work(); // Without a thread, the main stack serves.
    // Must come before status is read, since the thread writes it without a lock.
    pthread_join(thread, nullptr);
    return task.status;
}

} // namespace

int main(int argc, char** argv)
{
    // argc counts the program name, so compile takes two paths and consult one.
    if (argc == 4 && std::string(argv[1]) == "compile")
        return compile(argv[2], argv[3]);
    if (argc == 3 && std::string(argv[1]) == "consult")
        return on_the_programs_stack([&] { return kavel::kvtool::consult(argv[2], std::cin, std::cout); });
    return usage();
}
