#pragma once

namespace zelvio {

// The maker's web site, host of the statistics and catalogue update services. A reserved name that never
// resolves, so that nothing leaves the computer until the maker has a real host.
inline constexpr char ServiceHost[] = "zelvio.invalid";

} // namespace zelvio
