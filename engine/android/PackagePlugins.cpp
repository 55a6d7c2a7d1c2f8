/*
 * Implements the Java classes that a package brings, as handlers that compare method names and
 * answer from Application, the package's assets or the VM. RegisterPackagePlugins puts one handler
 * per class into the VM's table, which shares ownership of them. Static calls reach the handlers,
 * while instance calls go to the objects they hand out: the activity and the restart object. An
 * unknown method ends in AndroidJavaException.
 */
#include "engine/android/PackagePlugins.h"

#include <memory>
#include <string>

#include "engine/android/AndroidJavaVM.h"
#include "engine/android/ApkAssets.h"
#include "engine/app/Application.h"
#include "engine/loop/Player.h"

namespace engine {
namespace {

class Activity : public JavaInstance {
 public:
  std::string_view className() const override { return "android.app.Activity"; }
  JavaValue Call(std::string_view method, std::span<const JavaValue>) override {
    if (method == "getPackageName") return Application::identifier();
    ThrowNoSuchMethod(className(), method);
  }
};

class PlayerActivityClass : public JavaClassHandler {
 public:
  JavaValue CallStatic(std::string_view method, std::span<const JavaValue>) override {
    ThrowNoSuchMethod(AndroidJavaVM::kPlayerActivityClass, method);
  }
  JavaValue GetStatic(std::string_view field) override {
    // Each read returns the same shared activity, so two references to it compare equal.
    if (field == "currentActivity") return JavaObjectRef(activity_);
    return JavaClassHandler::GetStatic(field);
  }

 private:
  std::shared_ptr<Activity> activity_ = std::make_shared<Activity>();
};

class AssetsPlugin : public JavaClassHandler {
 public:
  explicit AssetsPlugin(std::string apkPath) : assets_(std::move(apkPath)) {}

  JavaValue CallStatic(std::string_view method, std::span<const JavaValue> args) override {
    if (method == "init") {
      // The activity gives the real plug-in its asset manager; the stand-in reads the package file.
      if (args.empty() || !std::holds_alternative<JavaObjectRef>(args[0])) {
        throw AndroidJavaException("java.lang.IllegalArgumentException: init expects the activity");
      }
      // Only the argument's type is checked and nothing is stored, so getBytes works with or
      // without an earlier init.
      return {};
    }
    if (method == "getPackageName") return Application::identifier();
    if (method == "getBytes") {
      auto bytes = assets_.Read(JavaStringArg(args, 0, method));
      if (!bytes) return {};  // Java null: no such asset
      return std::move(bytes).value();
    }
    ThrowNoSuchMethod(kAssetsPluginClass, method);
  }

 private:
  ApkAssets assets_;
};

class Restarter : public JavaInstance {
 public:
  explicit Restarter(AndroidJavaVM& vm) : vm_(vm) {}
  std::string_view className() const override { return kRestartPluginClass; }
  JavaValue Call(std::string_view method, std::span<const JavaValue>) override {
    // ThrowNoSuchMethod does not return, so only restartApplication reaches the request.
    if (method != "restartApplication") ThrowNoSuchMethod(className(), method);
    vm_.RequestRestart();
    return {};
  }

 private:
  // Not owned: the VM must outlive this object, which callers can hold through a JavaObjectRef.
  AndroidJavaVM& vm_;
};

class RestartPlugin : public JavaClassHandler {
 public:
  explicit RestartPlugin(AndroidJavaVM& vm) : vm_(vm) {}
  JavaValue CallStatic(std::string_view method, std::span<const JavaValue> args) override {
    if (method != "getInstance") ThrowNoSuchMethod(kRestartPluginClass, method);
    // The text itself is unused; the call is here to reject a missing or non-string argument.
    JavaStringArg(args, 0, method);
    return JavaObjectRef(std::make_shared<Restarter>(vm_));
  }

 private:
  AndroidJavaVM& vm_;
};

}  // namespace

// Runs inside the VM's constructor, so it relies on the player reference and the class table being
// initialised before that constructor's body.
void RegisterPackagePlugins(AndroidJavaVM& vm) {
  vm.RegisterClass(std::string(AndroidJavaVM::kPlayerActivityClass), std::make_shared<PlayerActivityClass>());
  vm.RegisterClass(std::string(kAssetsPluginClass), std::make_shared<AssetsPlugin>(vm.player().settings().apkPath));
  vm.RegisterClass(std::string(kRestartPluginClass), std::make_shared<RestartPlugin>(vm));
}

}  // namespace engine
