// The peak memory of one command, for bench_import. Linux counts into a
// process's peak the memory of the process that started it when it starts
// by vfork (as posix_spawn does): a benchmark that holds large files would
// pass its own peak on. This small process starts the command by a plain
// fork instead, so the command's peak is its own (this process's few
// hundred KiB aside), and writes it, in KiB, to REPORT.
// Usage: bench_peak_memory REPORT COMMAND [ARGUMENT...]; the command keeps
// this process's standard input and output, and its exit status is this
// process's.
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    const pid_t pid = fork();
    if (pid < 0) return 2;
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return 2;
    FILE* report = std::fopen(argv[1], "w");
    if (!report || std::fprintf(report, "%ld\n", usage.ru_maxrss) < 0 || std::fclose(report) != 0) return 2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
