# Finds the JDK whose javac is on the path: its jni.h for the Java bridge and, for the tests
# that embed it, its Java machine. The game itself links no Java machine.
find_package(Java 17 REQUIRED COMPONENTS Development)
if(NOT JAVA_HOME)
  get_filename_component(solitaire_javac ${Java_JAVAC_EXECUTABLE} REALPATH)
  get_filename_component(solitaire_java_bin ${solitaire_javac} DIRECTORY)
  get_filename_component(JAVA_HOME ${solitaire_java_bin} DIRECTORY)
endif()
find_package(JNI REQUIRED COMPONENTS JVM)
