// LD_PRELOAD library for tick_thread_cost.sh: logs every heap allocation (malloc, calloc, realloc,
// the memalign family; operator new reaches malloc) as thread id and CLOCK_REALTIME, so that the
// allocations of one thread within a stretch of time can be counted afterwards. The clock is the one
// strace's -ttt timestamps use, so both measurements share one window.
//
//   MALLOC_COUNT_LOG=FILE   where the log goes at exit: 24-byte records {int32 tid, uint32 kind,
//                           int64 ns, uint64 size}, native byte order; kind 1 malloc, 2 calloc,
//                           3 realloc, 4 the memalign family, 5 the thread's one gettid call
//   MALLOC_COUNT_CAPACITY=N records kept (default 16M); the last record (kind 6, tid 0) says in
//                           size how many more were dropped
//
// The allocation path makes no system call apart from one gettid per thread (logged, so that it can
// be told from the program's own), as the same run is counted by strace.

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <malloc.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

namespace {

struct Record {
    int32_t tid;
    uint32_t kind;  // stored last, so a zero (fresh page) marks a record still being written
    int64_t ns;
    uint64_t size;
};
static_assert(sizeof(Record) == 24);

constexpr uint32_t KindEmpty = 0;
constexpr uint32_t KindMalloc = 1;
constexpr uint32_t KindCalloc = 2;
constexpr uint32_t KindRealloc = 3;
constexpr uint32_t KindMemalign = 4;
constexpr uint32_t KindGettid = 5;
constexpr uint32_t KindDropped = 6;

using MallocFn = void* (*)(size_t);
using CallocFn = void* (*)(size_t, size_t);
using ReallocFn = void* (*)(void*, size_t);
using FreeFn = void (*)(void*);
using MemalignFn = void* (*)(size_t, size_t);
using PosixMemalignFn = int (*)(void**, size_t, size_t);
using VallocFn = void* (*)(size_t);

std::atomic<MallocFn> realMalloc{nullptr};
std::atomic<CallocFn> realCalloc{nullptr};
std::atomic<ReallocFn> realRealloc{nullptr};
std::atomic<FreeFn> realFree{nullptr};
std::atomic<MemalignFn> realMemalign{nullptr};
std::atomic<MemalignFn> realAlignedAlloc{nullptr};
std::atomic<PosixMemalignFn> realPosixMemalign{nullptr};
std::atomic<VallocFn> realValloc{nullptr};
std::atomic<VallocFn> realPvalloc{nullptr};

Record* records = nullptr;
size_t capacity = 0;
std::atomic<size_t> used{0};
std::atomic<uint64_t> dropped{0};

// Initial-exec TLS: the general-dynamic model may allocate on a thread's first access.
__thread int cachedTid __attribute__((tls_model("initial-exec"))) = 0;
__thread bool resolving __attribute__((tls_model("initial-exec"))) = false;

// dlsym may allocate (its error buffer) before malloc itself is known; those few requests are served
// from here and never freed.
alignas(64) char bootstrap[64 * 1024];
std::atomic<size_t> bootstrapUsed{0};

bool FromBootstrap(const void* p) {
    return p >= static_cast<const void*>(bootstrap) &&
           p < static_cast<const void*>(bootstrap + sizeof(bootstrap));
}

void* BootstrapAlloc(size_t size, size_t align = 16) {
    size_t start = bootstrapUsed.load();
    size_t at;
    do {
        at = (start + align - 1) & ~(align - 1);
        if (at + size > sizeof(bootstrap)) return nullptr;
    } while (!bootstrapUsed.compare_exchange_weak(start, at + size));
    return bootstrap + at;  // static storage: already zero, as calloc needs
}

// Called once, by the first allocation, while the process has a single thread.
void MapLog() {
    size_t n = 16u << 20;
    if (const char* text = getenv("MALLOC_COUNT_CAPACITY")) n = strtoull(text, nullptr, 10);
    // Reserved, not committed: only the pages written take memory.
    void* p = mmap(nullptr, n * sizeof(Record), PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return;
    capacity = n;
    records = static_cast<Record*>(p);
}

template <typename Fn>
void Resolve(std::atomic<Fn>& slot, const char* name) {
    if (slot.load(std::memory_order_acquire) != nullptr) return;
    slot.store(reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name)), std::memory_order_release);
}

void ResolveAll() {
    resolving = true;
    Resolve(realCalloc, "calloc");
    Resolve(realRealloc, "realloc");
    Resolve(realFree, "free");
    Resolve(realMemalign, "memalign");
    Resolve(realAlignedAlloc, "aligned_alloc");
    Resolve(realPosixMemalign, "posix_memalign");
    Resolve(realValloc, "valloc");
    Resolve(realPvalloc, "pvalloc");
    // Last: a known malloc tells every thread that all of them are known.
    Resolve(realMalloc, "malloc");
    resolving = false;
    if (records == nullptr) MapLog();
}

void Append(int32_t tid, uint32_t kind, int64_t ns, uint64_t size) {
    size_t i = used.fetch_add(1, std::memory_order_relaxed);
    if (records == nullptr || i >= capacity) {
        dropped.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    records[i].tid = tid;
    records[i].ns = ns;
    records[i].size = size;
    __atomic_store_n(&records[i].kind, kind, __ATOMIC_RELEASE);
}

int64_t NowNs() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);  // vDSO: no system call
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void Count(uint32_t kind, uint64_t size) {
    if (resolving) return;
    if (cachedTid == 0) {
        cachedTid = static_cast<int>(syscall(SYS_gettid));
        Append(cachedTid, KindGettid, NowNs(), 0);
    }
    Append(cachedTid, kind, NowNs(), size);
}

// Resolves on first use: other libraries' constructors allocate before ours runs.
bool Ready() {
    if (realMalloc.load(std::memory_order_acquire) == nullptr) {
        if (resolving) return false;
        ResolveAll();
    }
    return realMalloc.load(std::memory_order_acquire) != nullptr;
}

__attribute__((constructor)) void Start() { Ready(); }

__attribute__((destructor)) void Finish() {
    const char* path = getenv("MALLOC_COUNT_LOG");
    if (path == nullptr || records == nullptr) return;
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    size_t n = used.load();
    if (n > capacity) n = capacity;
    // Threads still running may be mid-record; only finished records go out.
    bool ok = true;
    for (size_t i = 0; i < n && ok; ++i) {
        if (__atomic_load_n(&records[i].kind, __ATOMIC_ACQUIRE) == KindEmpty) continue;
        ok = write(fd, &records[i], sizeof(Record)) == sizeof(Record);
    }
    // A log without this record is known to be cut short.
    Record tail{0, KindDropped, 0, dropped.load()};
    if (ok) ok = write(fd, &tail, sizeof(tail)) == sizeof(tail);
    close(fd);
}

}  // namespace

extern "C" {

void* malloc(size_t size) noexcept {
    if (!Ready()) return BootstrapAlloc(size);
    Count(KindMalloc, size);
    return realMalloc.load(std::memory_order_relaxed)(size);
}

void* calloc(size_t count, size_t size) noexcept {
    if (!Ready()) {
        if (size != 0 && count > SIZE_MAX / size) return nullptr;
        return BootstrapAlloc(count * size);
    }
    Count(KindCalloc, static_cast<uint64_t>(count) * size);
    return realCalloc.load(std::memory_order_relaxed)(count, size);
}

void* realloc(void* p, size_t size) noexcept {
    if (FromBootstrap(p)) {
        // Its old size is unknown; copying what is left of the arena over-reads nothing outside it.
        void* q = malloc(size);
        if (q != nullptr) {
            size_t room = static_cast<size_t>(bootstrap + sizeof(bootstrap) - static_cast<char*>(p));
            memcpy(q, p, size < room ? size : room);
        }
        return q;
    }
    if (!Ready()) return BootstrapAlloc(size);
    Count(KindRealloc, size);
    return realRealloc.load(std::memory_order_relaxed)(p, size);
}

void* reallocarray(void* p, size_t count, size_t size) noexcept {
    if (size != 0 && count > SIZE_MAX / size) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(p, count * size);
}

void free(void* p) noexcept {
    if (p == nullptr || FromBootstrap(p)) return;
    if (!Ready()) return;  // cannot happen: p came from the real malloc
    realFree.load(std::memory_order_relaxed)(p);
}

void* memalign(size_t align, size_t size) noexcept {
    if (!Ready()) return BootstrapAlloc(size, align);
    Count(KindMemalign, size);
    return realMemalign.load(std::memory_order_relaxed)(align, size);
}

void* aligned_alloc(size_t align, size_t size) noexcept {
    if (!Ready()) return BootstrapAlloc(size, align);
    Count(KindMemalign, size);
    return realAlignedAlloc.load(std::memory_order_relaxed)(align, size);
}

int posix_memalign(void** out, size_t align, size_t size) noexcept {
    if (!Ready()) {
        *out = BootstrapAlloc(size, align);
        return *out != nullptr ? 0 : ENOMEM;
    }
    Count(KindMemalign, size);
    return realPosixMemalign.load(std::memory_order_relaxed)(out, align, size);
}

void* valloc(size_t size) noexcept {
    if (!Ready()) return BootstrapAlloc(size, 4096);
    Count(KindMemalign, size);
    return realValloc.load(std::memory_order_relaxed)(size);
}

void* pvalloc(size_t size) noexcept {
    if (!Ready()) return BootstrapAlloc(size, 4096);
    Count(KindMemalign, size);
    return realPvalloc.load(std::memory_order_relaxed)(size);
}

}  // extern "C"
