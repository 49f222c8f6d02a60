#pragma once

// How many CPUs the process may keep busy: the CPUs of its affinity mask, fewer where its
// cgroup grants less CPU time than that. The threads of the program's pool follow it, so a
// program pinned to two cores (taskset, a container's cpuset or quota) runs two threads, not
// one per core of the machine.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The CPUs that the calling thread may run on; 1 when the mask cannot be read.
int32_t AffinityCpuCount();

// The CPUs that the cgroup's quota grants, rounded up (1.5 CPUs' worth of time keep two
// threads busy three quarters of the time); nullopt without a quota. Read once per process.
std::optional<int32_t> CgroupCpuLimit();

// The smaller of the two, at least 1. The mask is read on every call.
int32_t UsableCpuCount();

// The parsers behind CgroupCpuLimit, for the files' text:
// cgroup v2 cpu.max, "max 100000" or "150000 100000" (quota and period in microseconds).
std::optional<int32_t> CpuLimitFromCpuMax(std::string_view cpuMax);
// cgroup v1 cpu.cfs_quota_us and cpu.cfs_period_us; a quota of -1 is none.
std::optional<int32_t> CpuLimitFromCfs(std::string_view quota, std::string_view period);

// The process's cgroups from /proc/self/cgroup: the path of the unified (v2) hierarchy, and
// that of the v1 hierarchy with the cpu controller and that hierarchy's folder under
// /sys/fs/cgroup ("cpu,cpuacct" for "4:cpu,cpuacct:/a"). Empty where there is none.
struct TCgroupPaths {
    std::string unified;
    std::string cpuFolder;
    std::string cpu;
};
TCgroupPaths ParseProcCgroup(std::string_view text);
