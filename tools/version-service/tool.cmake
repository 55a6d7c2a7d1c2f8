# Debian's cpp-httplib is a compiled library, not header-only.
pkg_check_modules(SERVICE_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(version-service PRIVATE Threads::Threads PkgConfig::SERVICE_HTTPLIB)
