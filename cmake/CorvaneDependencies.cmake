# Every package the build looks for, in one place. The desktop program needs Qt, QuaZip, msgpack and
# zlib; the server adds libpq and OpenSSL (CORVANE_BUILD_SERVER), the fake services and the tests
# add cpp-httplib (CORVANE_BUILD_TOOLS, CORVANE_BUILD_TESTS). A desktop build without the server
# needs no PostgreSQL headers.
set(corvane_qt_components Core Gui Widgets Sql Network Concurrent)
if(CORVANE_BUILD_TESTS)
  list(APPEND corvane_qt_components Test)
endif()
find_package(Qt6 6.4 REQUIRED COMPONENTS ${corvane_qt_components})
find_package(QuaZip-Qt6 REQUIRED)
find_package(msgpack REQUIRED)
find_package(ZLIB REQUIRED)
if(CORVANE_BUILD_SERVER)
  find_package(PostgreSQL REQUIRED)
  find_package(OpenSSL REQUIRED)
endif()
if(CORVANE_BUILD_TOOLS OR CORVANE_BUILD_TESTS)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
endif()
