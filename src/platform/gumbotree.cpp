#include "gumbotree.h"

#include <gumbo.h>

#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <mutex>

// Each block gumbo asks for carries this header, which links it into the tree's list.
struct alignas(std::max_align_t) GumboTree::Block {
    Block *prev;
    Block *next;
};

namespace {

// Set while the calling thread runs gumbo: where an abort inside gumbo returns to.
thread_local sigjmp_buf *abortEscape = nullptr;

std::mutex guardLock;
int guardUsers = 0;
struct sigaction previousAbortAction;

extern "C" void onAbort(int signal)
{
    if (abortEscape)
        siglongjmp(*abortEscape, 1);
    // An abort elsewhere while the guard is in place goes on as it would have.
    sigaction(SIGABRT, &previousAbortAction, nullptr);
    raise(signal);
}

// Catches SIGABRT while at least one thread runs gumbo.
class AbortGuard {
public:
    AbortGuard()
    {
        std::lock_guard<std::mutex> lock(guardLock);
        if (guardUsers++ == 0) {
            struct sigaction action = {};
            action.sa_handler = onAbort;
            sigemptyset(&action.sa_mask);
            sigaction(SIGABRT, &action, &previousAbortAction);
        }
    }
    ~AbortGuard()
    {
        std::lock_guard<std::mutex> lock(guardLock);
        if (--guardUsers == 0)
            sigaction(SIGABRT, &previousAbortAction, nullptr);
    }
    AbortGuard(const AbortGuard &) = delete;
    AbortGuard &operator=(const AbortGuard &) = delete;
};

} // namespace

extern "C" {

static void *allocateBlock(void *userdata, size_t size)
{
    auto **head = static_cast<GumboTree::Block **>(userdata);
    auto *block = static_cast<GumboTree::Block *>(std::malloc(sizeof(GumboTree::Block) + size));
    if (!block)
        return nullptr;
    block->prev = nullptr;
    block->next = *head;
    if (*head)
        (*head)->prev = block;
    *head = block;
    return block + 1;
}

static void releaseBlock(void *userdata, void *pointer)
{
    if (!pointer)
        return;
    auto **head = static_cast<GumboTree::Block **>(userdata);
    auto *block = static_cast<GumboTree::Block *>(pointer) - 1;
    if (block->prev)
        block->prev->next = block->next;
    else
        *head = block->next;
    if (block->next)
        block->next->prev = block->prev;
    std::free(block);
}

} // extern "C"

GumboTree::GumboTree(const char *text, std::size_t length)
{
    output_ = parse(text, length);
    if (!output_) {
        failed_ = true;
        releaseAll();
        output_ = parse("", 0);
    }
}

GumboTree::~GumboTree()
{
    releaseAll();
}

GumboInternalOutput *GumboTree::parse(const char *text, std::size_t length)
{
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = allocateBlock;
    options.deallocator = releaseBlock;
    options.userdata = &blocks_;
    // The parse errors are never read; recording them costs memory on broken pages.
    options.max_errors = 0;

    AbortGuard guard;
    sigjmp_buf escape;
    sigjmp_buf *const outer = abortEscape;
    if (sigsetjmp(escape, 1) != 0) {
        abortEscape = outer;
        return nullptr;
    }
    abortEscape = &escape;
    GumboOutput *output = gumbo_parse_with_options(&options, text, length);
    abortEscape = outer;
    return output;
}

void GumboTree::releaseAll()
{
    while (blocks_) {
        Block *next = blocks_->next;
        std::free(blocks_);
        blocks_ = next;
    }
    output_ = nullptr;
}
