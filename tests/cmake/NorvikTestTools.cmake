# Every program a test needs beyond the build's own, with the Debian package that has it. One
# rule for all of them: when any is missing the configuration stops with one line naming their
# packages (./scripts/setup.sh test installs them all).
set(missing_tools)
function(norvik_test_tool variable program package)
    find_program(${variable} ${program} PATHS /usr/sbin /sbin /usr/libexec)
    if(NOT ${variable})
        set(missing_tools ${missing_tools} "${program} (${package})" PARENT_SCOPE)
    endif()
endfunction()
norvik_test_tool(DESKTOP_FILE_VALIDATE desktop-file-validate desktop-file-utils)
norvik_test_tool(APPSTREAMCLI appstreamcli appstream)
# The end-to-end tests, the package's start on an X display and the benchmark.
norvik_test_tool(XVFB Xvfb xvfb)
norvik_test_tool(XAUTH xauth xauth)
norvik_test_tool(OPENBOX openbox openbox)
norvik_test_tool(XPROP xprop x11-utils)
norvik_test_tool(XDOTOOL xdotool xdotool)
norvik_test_tool(WMCTRL wmctrl wmctrl)
norvik_test_tool(ICEWM icewm icewm)
norvik_test_tool(DBUS_DAEMON dbus-daemon dbus-x11)
norvik_test_tool(AT_SPI_BUS_LAUNCHER at-spi-bus-launcher at-spi2-core)
execute_process(COMMAND /usr/bin/python3 -c "import pyatspi" RESULT_VARIABLE pyatspi_status
    OUTPUT_QUIET ERROR_QUIET)
if(NOT pyatspi_status EQUAL 0)
    list(APPEND missing_tools "the pyatspi module of /usr/bin/python3 (python3-pyatspi)")
endif()
# The clipboard is read back as another program on the display reads it, through GTK.
execute_process(COMMAND /usr/bin/python3 -c "import gi; gi.require_version('Gtk', '3.0')"
    RESULT_VARIABLE gtk_status OUTPUT_QUIET ERROR_QUIET)
if(NOT gtk_status EQUAL 0)
    list(APPEND missing_tools "GTK 3 for /usr/bin/python3 (gir1.2-gtk-3.0)")
endif()
# Real printing through a private CUPS server to a PDF printer.
norvik_test_tool(CUPSD cupsd cups)
norvik_test_tool(LPADMIN lpadmin cups-client)
norvik_test_tool(LPSTAT lpstat cups-client)
if(NOT EXISTS /usr/lib/cups/backend/cups-pdf)
    list(APPEND missing_tools "the cups-pdf backend (printer-driver-cups-pdf)")
endif()
norvik_test_tool(PDFINFO pdfinfo poppler-utils)
norvik_test_tool(PGREP pgrep procps)
# The Debian package, built and unpacked.
norvik_test_tool(DPKG_SHLIBDEPS dpkg-shlibdeps dpkg-dev)
norvik_test_tool(FILE_TOOL file file)
norvik_test_tool(LINTIAN lintian lintian)
# The fuzzers, built by clang with libFuzzer.
norvik_test_tool(CLANGXX clang++-19 clang-19)
file(GLOB libfuzzer /usr/lib/llvm-19/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a)
if(NOT libfuzzer)
    list(APPEND missing_tools "libFuzzer for clang 19 (libclang-rt-19-dev)")
endif()
if(missing_tools)
    list(JOIN missing_tools ", " missing_tools)
    # The leading blank keeps CMake from wrapping the line.
    message(FATAL_ERROR " The tests need programs that are missing: ${missing_tools}. Install "
        "them with ./scripts/setup.sh test, or configure with -DBUILD_TESTING=OFF to build "
        "Norvik without its tests.")
endif()
