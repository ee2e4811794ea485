// Holds a file open the way an editor or a viewer may, sharing it with no one, until told to
// let go: FILE is opened, the line "held" is written to MARK, and it is closed once GO exists.
//   file_holder.exe FILE MARK GO
#include <stdio.h>
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 2;
  HANDLE file = CreateFileW(argv[1], GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
  if (file == INVALID_HANDLE_VALUE) return 1;
  FILE* mark = _wfopen(argv[2], L"w");
  if (mark == NULL) return 1;
  fputs("held\n", mark);
  fclose(mark);
  while (GetFileAttributesW(argv[3]) == INVALID_FILE_ATTRIBUTES) Sleep(10);
  CloseHandle(file);
  return 0;
}
