# The end-to-end tests' and the benchmarks' own X clients: a clipboard owner that misbehaves on
# purpose, another program's drag source, and a probe that times a key's repaint on the screen.
find_package(X11 REQUIRED)
foreach(client clipboard_owner drag_source key_repaint_probe)
    add_executable(${client} ${CMAKE_CURRENT_LIST_DIR}/${client}.cpp)
    target_link_libraries(${client} PRIVATE X11::xcb tintwell_warnings)
endforeach()
