# GoogleTest from Debian's packages.
find_package(GTest REQUIRED)
include(GoogleTest)
