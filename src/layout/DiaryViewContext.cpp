/*
 * Defaults the context's constructor, destructor and moves here, where ViewFormatter's header is
 * included and its type complete.
 */
#include "state/DiaryViewContext.h"

#include "layout/ViewFormatter.h"

namespace veldrin {

DiaryViewContext::DiaryViewContext() = default;
DiaryViewContext::~DiaryViewContext() = default;
DiaryViewContext::DiaryViewContext(DiaryViewContext&&) noexcept = default;
DiaryViewContext& DiaryViewContext::operator=(DiaryViewContext&&) noexcept = default;

}  // namespace veldrin
