/*
 * Combines two limits into one CPU count: the affinity mask, read afresh on each call, and the
 * cgroup quota, read once and then kept. For the quota, /proc/self/cgroup is parsed into cgroup
 * paths, and the quota files in each path's folder and its ancestors are turned into CPU counts,
 * of which the smallest wins. A file that cannot be opened or parsed counts as no limit, not as an
 * error. The parsers work on text alone, without touching the file system.
 */
#include "platform/base/CpuBudget.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// The whole text must be one number once blanks at both ends and a final newline are gone:
// "100000\n" gives 100000, while "12x", an empty text or a value beyond 64 bits gives nullopt.
std::optional<int64_t> ReadInteger(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// quota / period CPUs, rounded up; nullopt for no quota or values that make no sense.
std::optional<int32_t> CpusOfQuota(std::optional<int64_t> quota, std::optional<int64_t> period)
{
    if (!quota || !period || *quota <= 0 || *period <= 0)
        return std::nullopt;
    // Rounds up by the remainder, since adding period - 1 first could overflow: 150000 / 100000 is
    // 1 with a remainder, so 2.
    const int64_t cpus = *quota / *period + (*quota % *period != 0 ? 1 : 0);
    return static_cast<int32_t>(std::clamp<int64_t>(cpus, 1, INT32_MAX));
}

std::optional<std::string> ReadFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folder and its ancestors up to the root, innermost first: a limit anywhere on the way
// applies to the process.
std::vector<std::string> FolderAndAncestors(const std::string& root, std::string path)
{
    std::vector<std::string> folders;
    // A path of "/" becomes empty here, so the root folder is listed once and without a trailing
    // slash.
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    for (;;) {
        // "/a/b" gives root/a/b, root/a and finally root itself, when no slash is left.
        folders.push_back(root + path);
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos)
            break;
        path.resize(slash);
    }
    return folders;
}

// nullopt means unlimited, so it gives way to any number.
std::optional<int32_t> Smaller(std::optional<int32_t> a, std::optional<int32_t> b)
{
    if (!a)
        return b;
    if (!b)
        return a;
    return std::min(*a, *b);
}

std::optional<int32_t> ReadCgroupCpuLimit()
{
    const std::optional<std::string> self = ReadFile("/proc/self/cgroup");
    if (!self)
        return std::nullopt;
    const TCgroupPaths paths = ParseProcCgroup(*self);
    std::optional<int32_t> limit;
    if (!paths.unified.empty()) {
        for (const std::string& folder : FolderAndAncestors("/sys/fs/cgroup", paths.unified))
            if (const auto text = ReadFile(folder + "/cpu.max"))
                limit = Smaller(limit, CpuLimitFromCpuMax(*text));
    }
    if (!paths.cpuFolder.empty()) {
        // The v1 hierarchy is looked for under two folder names; where both lead to the same
        // files, reading them twice leaves the minimum unchanged.
        for (const std::string& root : {"/sys/fs/cgroup/" + paths.cpuFolder, std::string("/sys/fs/cgroup/cpu")})
            for (const std::string& folder : FolderAndAncestors(root, paths.cpu)) {
                const auto quota = ReadFile(folder + "/cpu.cfs_quota_us");
                const auto period = ReadFile(folder + "/cpu.cfs_period_us");
                if (quota && period)
                    limit = Smaller(limit, CpuLimitFromCfs(*quota, *period));
            }
    }
    return limit;
}

} // namespace

int32_t AffinityCpuCount()
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) != 0)
        return 1;
    return std::max(CPU_COUNT(&mask), 1);
}

std::optional<int32_t> CgroupCpuLimit()
{
    // Initialised by the first call, safely even with several threads; a quota changed later goes
    // unnoticed.
    static const std::optional<int32_t> limit = ReadCgroupCpuLimit();
    return limit;
}

int32_t UsableCpuCount()
{
    const int32_t cpus = AffinityCpuCount();
    const std::optional<int32_t> limit = CgroupCpuLimit();
    return std::max(limit ? std::min(cpus, *limit) : cpus, 1);
}

std::optional<int32_t> CpuLimitFromCpuMax(std::string_view cpuMax)
{
    const size_t space = cpuMax.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    const std::string_view quota = cpuMax.substr(0, space);
    if (quota == "max")
        return std::nullopt;
    return CpusOfQuota(ReadInteger(quota), ReadInteger(cpuMax.substr(space + 1)));
}

std::optional<int32_t> CpuLimitFromCfs(std::string_view quota, std::string_view period)
{
    return CpusOfQuota(ReadInteger(quota), ReadInteger(period));
}

TCgroupPaths ParseProcCgroup(std::string_view text)
{
    TCgroupPaths paths;
    while (!text.empty()) {
        // The last line may lack its newline: find then gives npos, and the minimum takes the rest
        // of the text.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        // hierarchy-ID:controller-list:cgroup-path
        const size_t first = line.find(':');
        // Only the first two colons separate fields, so the path may contain more of them.
        const size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos)
            continue;
        const std::string_view id = line.substr(0, first);
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        const std::string_view path = line.substr(second + 1);
        if (id == "0" && controllers.empty()) {
            paths.unified = path;
            continue;
        }
        std::string_view rest = controllers;
        while (!rest.empty()) {
            const size_t comma = std::min(rest.find(','), rest.size());
            // Compares whole names, so "cpuset" or "cpuacct" alone does not match.
            if (rest.substr(0, comma) == "cpu") {
                paths.cpuFolder = controllers;
                paths.cpu = path;
            }
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
    }
    return paths;
}
