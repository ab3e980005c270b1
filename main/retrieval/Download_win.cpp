#include "main/retrieval/Download_win.h"

#include <windows.h>
// after windows.h, which they need
#include <urlmon.h>
#include <wininet.h>

namespace velorin {

namespace {

// Watches the HTTP status of the transfer. Without it the system's download
// reports an error page of the web server (404 and the like) as a success
// and writes that page under the target's name; with it such an answer ends
// the transfer before anything is written and counts as a failure.
class HttpStatusWatch : public IBindStatusCallback, public IHttpNegotiate, public IServiceProvider {
public:
    HttpStatusWatch() = default;
    HttpStatusWatch(const HttpStatusWatch&) = delete;
    HttpStatusWatch& operator=(const HttpStatusWatch&) = delete;
    virtual ~HttpStatusWatch() = default;

    bool ServerRefused() const { return status_ >= 400; }

    // IUnknown: counted, so that a reference the system keeps past the call stays valid.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (riid == IID_IUnknown || riid == IID_IBindStatusCallback)
            *out = static_cast<IBindStatusCallback*>(this);
        else if (riid == IID_IHttpNegotiate)
            *out = static_cast<IHttpNegotiate*>(this);
        else if (riid == IID_IServiceProvider)
            *out = static_cast<IServiceProvider*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return ULONG(left);
    }

    // IServiceProvider: how the HTTP protocol finds IHttpNegotiate.
    HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID riid, void** out) override
    {
        if (service == IID_IHttpNegotiate) return QueryInterface(riid, out);
        *out = nullptr;
        return E_NOINTERFACE;
    }

    // IHttpNegotiate
    HRESULT STDMETHODCALLTYPE BeginningTransaction(LPCWSTR, LPCWSTR, DWORD, LPWSTR* additional) override
    {
        *additional = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnResponse(DWORD code, LPCWSTR, LPCWSTR, LPWSTR* additional) override
    {
        if (additional) *additional = nullptr;
        status_ = code;
        return code >= 400 ? E_ABORT : S_OK;
    }

    // IBindStatusCallback: nothing to do but let the transfer run.
    HRESULT STDMETHODCALLTYPE OnStartBinding(DWORD, IBinding*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetPriority(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnLowResource(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnProgress(ULONG, ULONG, ULONG, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnStopBinding(HRESULT, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetBindInfo(DWORD*, BINDINFO*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnObjectAvailable(REFIID, IUnknown*) override { return S_OK; }

private:
    LONG references_ = 1;
    DWORD status_ = 0;
};

}  // namespace

bool DownloadUrlToFile(const std::string& url, const std::string& fileName)
{
    try {
        // The transfer goes to a fresh file beside the target, which replaces
        // the target only once the whole resource has arrived: a failed or
        // refused download leaves the file of an earlier run as it was.
        const size_t cut = fileName.find_last_of("\\/");
        const std::string folder = cut == std::string::npos ? std::string(".") : fileName.substr(0, cut + 1);
        char partial[MAX_PATH + 16] = {};
        if (!GetTempFileNameA(folder.c_str(), "vel", 0, partial)) return false;

        // The system keeps downloads in the browser cache; a Go must fetch the
        // page and picture as they are now, not an earlier copy.
        DeleteUrlCacheEntryA(url.c_str());
        auto* watch = new HttpStatusWatch;
        const HRESULT result = URLDownloadToFileA(nullptr, url.c_str(), partial, 0, watch);
        const bool refused = watch->ServerRefused();
        watch->Release();
        if (result == S_OK && !refused && MoveFileExA(partial, fileName.c_str(), MOVEFILE_REPLACE_EXISTING))
            return true;
        DeleteFileA(partial);
        return false;
    } catch (...) {
        return false;
    }
}

}  // namespace velorin
