// Writes the clipboard's CF_UNICODETEXT as UTF-8 to FILE, as another Windows program reads it:
// exits 0 when the clipboard held text, 1 when it held none.
//   clipboard_reader.exe FILE
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2 || !OpenClipboard(NULL)) return 2;
  int status = 1;
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  const wchar_t* text = data ? (const wchar_t*)GlobalLock(data) : NULL;
  if (text != NULL) {
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
    char* utf8 = bytes > 0 ? malloc(bytes) : NULL;
    FILE* out = _wfopen(argv[1], L"wb");
    if (utf8 != NULL && out != NULL) {
      WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, bytes, NULL, NULL);
      fwrite(utf8, 1, bytes - 1, out);  // without the closing 0
      status = 0;
    }
    if (out != NULL) fclose(out);
    free(utf8);
    GlobalUnlock(data);
  }
  CloseClipboard();
  return status;
}
