#include "filedlg/FSNotify.h"

#include "filedlg/FileDialogState.h"
#include "frame/ResHandler.h"

namespace {

constexpr UINT kTransferAnimation = 6106;
constexpr UINT kTransferAnimationMirrored = 6107;
constexpr UINT kDownloadTitle = 88;
constexpr UINT kUploadTitle = 89;

// The system's progress dialog, started modeless on `owner`; null when it cannot be had
// (the transfer then runs without one).
IProgressDialog* StartedProgressDialog(HWND owner) {
  IProgressDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ProgressDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IProgressDialog,
                              reinterpret_cast<void**>(&dialog))) || !dialog)
    return nullptr;
  if (SUCCEEDED(dialog->StartProgressDialog(owner, nullptr, PROGDLG_NOTIME | PROGDLG_NOMINIMIZE, nullptr)))
    return dialog;
  dialog->Release();
  return nullptr;
}

}  // namespace

CFSNotify::CFSNotify(FileHubHandle handle, HWND owner) : CFSNotify(handle, StartedProgressDialog(owner)) {}

CFSNotify::CFSNotify(FileHubHandle handle, IProgressDialog* dialog) : m_hFileHub(handle), m_pDialog(dialog) {
  FileHub_Initialize(BRM_FILEHUB_VERSION, 0);
  FileHub_SetNotifySink(handle, BRM_NOTIFY_REGISTER, this);
  m_bAttached = true;
}

CFSNotify::~CFSNotify() { Detach(); }

void CFSNotify::ShowTransfer(const WCHAR* fileName, bool download) {
  if (!m_pDialog) return;
  CResHandler* resources = talix::frame::ResourceHandler();
  HINSTANCE theme = resources ? resources->GetThemeModule() : nullptr;
  HINSTANCE language = resources ? resources->GetLanguageModule() : nullptr;
  m_uAnimation = talix::filedlg::IsDesktopMirrored() ? kTransferAnimationMirrored : kTransferAnimation;
  if (theme) m_pDialog->SetAnimation(theme, m_uAnimation);
  m_pDialog->SetLine(1, fileName, TRUE, nullptr);
  WCHAR title[MAX_PATH] = {};
  if (language) LoadStringW(language, download ? kDownloadTitle : kUploadTitle, title, MAX_PATH);
  m_pDialog->SetTitle(title);
}

void CFSNotify::Detach() {
  if (m_bAttached) {
    FileHub_SetNotifySink(m_hFileHub, BRM_NOTIFY_UNREGISTER, this);  // its status does not matter
    FileHub_Terminate(0);
    m_bAttached = false;
  }
  if (!m_pDialog) return;
  HWND window = nullptr;
  IOleWindow* oleWindow = nullptr;
  if (SUCCEEDED(m_pDialog->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&oleWindow))) && oleWindow) {
    oleWindow->GetWindow(&window);
    oleWindow->Release();
  }
  m_pDialog->StopProgressDialog();
  m_pDialog->Release();
  m_pDialog = nullptr;
  if (window) ShowWindow(window, SW_HIDE);
}

LONG CFSNotify::OnProgress(DWORD state, DWORD percent, ULONGLONG bytes, ULONGLONG fileBytes) {
  if (state == BRM_PROGRESS_ABORTING) return BRM_E_CANCELLED;
  if (!m_pDialog) return 0;
  if (m_pDialog->HasUserCancelled()) return BRM_E_CANCELLED;
  ULONGLONG current = bytes;
  if (percent == 100) {
    if (m_bLastComplete) return 0;  // the same file reported complete again
    m_ullFinishedBytes += fileBytes;
    m_bLastComplete = true;
    current = 0;
  } else {
    m_bLastComplete = false;
  }
  if (m_ullTotalSize != 0) m_pDialog->SetProgress64(m_ullFinishedBytes + current, m_ullTotalSize);
  else m_pDialog->SetProgress(percent, 100);
  return 0;
}
