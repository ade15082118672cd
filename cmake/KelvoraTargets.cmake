# One static library per subsystem folder. Dependencies point one way; the
# libraries a target links are the only path by which it can see another.
set(KELVORA_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)

function(kelvora_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(kelvora_${name} STATIC ${ARG_SOURCES})
    # The public include folder holds one entry, a link named after the
    # library to its own sources, so "model/LabelItem.h" resolves only for a
    # target that links the model library: an upward include fails to compile.
    set(root ${PROJECT_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
    target_include_directories(kelvora_${name} PUBLIC ${root})
    target_compile_options(kelvora_${name} PRIVATE ${KELVORA_WARNINGS})
    target_link_libraries(kelvora_${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# A GoogleTest executable over one subsystem, registered with CTest. Tests
# that share something only one may use at a time (a fixed port) name it as
# their RESOURCE_LOCK, and CTest runs them one after the other.
function(kelvora_test name)
    cmake_parse_arguments(ARG "WIDGETS" "RESOURCE_LOCK" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${KELVORA_WARNINGS})
    # WIDGETS: the test drives real widgets and runs over a QApplication.
    if(ARG_WIDGETS)
        set(main kelvora_testmain_widgets)
    else()
        set(main kelvora_testmain)
    endif()
    target_link_libraries(${name} PRIVATE ${main} ${ARG_DEPENDS} GTest::gtest GTest::gmock)
    set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(ARG_RESOURCE_LOCK)
        list(APPEND properties RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
