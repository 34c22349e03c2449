# simdjson for the Windows cross build (see ../third_party.cmake).
if(NOT TARGET simdjson::simdjson)
    velk_debian_source(simdjson libsimdjson-dev simdjson_source)
    add_library(velk_simdjson STATIC ${simdjson_source}/singleheader/simdjson.cpp)
    target_include_directories(velk_simdjson SYSTEM PUBLIC ${simdjson_source}/singleheader)
    add_library(simdjson::simdjson ALIAS velk_simdjson)
endif()
set(simdjson_FOUND TRUE)
