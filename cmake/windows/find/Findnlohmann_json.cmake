# nlohmann-json for the Windows cross build (see ../third_party.cmake): Debian's headers,
# through a folder that holds them alone (the Linux /usr/include must not reach MinGW).
if(NOT TARGET nlohmann_json::nlohmann_json)
    set(nlohmann_json_headers ${CMAKE_BINARY_DIR}/debian-headers/nlohmann_json)
    file(MAKE_DIRECTORY ${nlohmann_json_headers})
    file(CREATE_LINK /usr/include/nlohmann ${nlohmann_json_headers}/nlohmann SYMBOLIC)
    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
    set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES ${nlohmann_json_headers}
        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${nlohmann_json_headers})
endif()
set(nlohmann_json_FOUND TRUE)
