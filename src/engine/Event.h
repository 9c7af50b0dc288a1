#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace wimbly {

// A list of handlers to raise together. Raising goes over a copy, so a handler may subscribe or
// unsubscribe (itself too) while it runs; one unsubscribed during a raise is not called after.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void Unsubscribe(int id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    size_t Count() const { return handlers_.size(); }

    void Raise(Args... args) const {
        const auto handlers = handlers_;
        for (const auto& [id, handler] : handlers) {
            if (!IsSubscribed(id)) continue;
            handler(args...);
        }
    }

private:
    bool IsSubscribed(int id) const {
        for (const auto& entry : handlers_) {
            if (entry.first == id) return true;
        }
        return false;
    }
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace wimbly
