#pragma once

#include "core/streams/value_stream.h"

#include <QCoroTask>

namespace corvane {

// The parameter of use cases that need none.
struct NoParams
{
    bool operator==(const NoParams &) const = default;
};

// A use case holds its repository and forwards one operation to it; nothing more.
template<class Result, class Params = NoParams>
class UseCase
{
public:
    virtual ~UseCase() = default;
    virtual Result execute(const Params &params) = 0;
};

template<class Result, class Params = NoParams>
class FutureUseCase
{
public:
    virtual ~FutureUseCase() = default;
    virtual QCoro::Task<Result> execute(const Params &params) = 0;
};

template<class Result, class Params = NoParams>
class StreamUseCase
{
public:
    virtual ~StreamUseCase() = default;
    virtual ValueStream<Result> execute(const Params &params) = 0;
};

} // namespace corvane
