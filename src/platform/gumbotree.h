// gumbo's parse, made safe for any page.
//
// - The whole tree is freed at once: every block gumbo allocates is kept in one list
//   of this object, so no walk of the tree (gumbo's own release is recursive and
//   overflows the stack on deeply nested pages) is needed.
// - gumbo as the system ships it checks its own state with assertions, and a few
//   malformed pages (foreign content and selects inside tables, for example) fail
//   one and abort the process. While gumbo runs, such an abort returns here
//   instead: the blocks of the broken parse are freed and the tree is that of an
//   empty page.
#pragma once

#include <cstddef>

struct GumboInternalOutput;

class GumboTree {
public:
    // Parses length bytes of UTF-8 at text, which must outlive this object (the tree
    // points into it).
    GumboTree(const char *text, std::size_t length);
    ~GumboTree();
    GumboTree(const GumboTree &) = delete;
    GumboTree &operator=(const GumboTree &) = delete;

    const GumboInternalOutput *output() const { return output_; }
    // True when gumbo gave up on the text; the tree is then that of an empty page.
    bool failed() const { return failed_; }

    // The allocation list, for gumbo's allocator callbacks.
    struct Block;

private:
    GumboInternalOutput *parse(const char *text, std::size_t length);
    void releaseAll();

    Block *blocks_ = nullptr;
    GumboInternalOutput *output_ = nullptr;
    bool failed_ = false;
};
