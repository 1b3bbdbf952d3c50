# Run before anything is installed: a prefix this user cannot write to is
# said in words, with the two ways out, before CMake's own error about the
# first file it could not copy (and before half an install is left behind).
install(CODE [[
  set(kivorra_destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  set(kivorra_existing "${kivorra_destination}")
  while(NOT EXISTS "${kivorra_existing}")
    get_filename_component(kivorra_parent "${kivorra_existing}" DIRECTORY)
    if(kivorra_parent STREQUAL kivorra_existing)
      break()
    endif()
    set(kivorra_existing "${kivorra_parent}")
  endwhile()
  execute_process(COMMAND test -w "${kivorra_existing}" -a -x "${kivorra_existing}" RESULT_VARIABLE kivorra_writable)
  if(NOT kivorra_writable EQUAL 0)
    message(FATAL_ERROR "Kivorra cannot be installed into ${kivorra_destination}: this user may not write "
      "to ${kivorra_existing}. Nothing was installed. Install as root (sudo cmake --install <build folder>) "
      "or into a prefix of your own (cmake --install <build folder> --prefix ~/.local).")
  endif()
]])
