#pragma once

#include <cstdlib>
#include <memory>

// xcb hands out replies that the caller frees with free().
template <typename Reply>
std::unique_ptr<Reply, decltype(&free)> ownReply(Reply *reply)
{
    return {reply, &free};
}
