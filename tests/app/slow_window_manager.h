// A window manager that takes its time, as a real desktop's does: from its own X
// connection and thread it is asked for every map of a top-level window and maps the
// window only a while later (its other requests, moves and resizes, it grants at
// once). Without an X server, or while another window manager runs, it does nothing:
// Running() says whether it is in charge.
#pragma once

#include <memory>

class SlowWindowManager {
public:
    explicit SlowWindowManager(int delayMs);
    ~SlowWindowManager();
    SlowWindowManager(const SlowWindowManager &) = delete;
    SlowWindowManager &operator=(const SlowWindowManager &) = delete;

    bool Running() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
