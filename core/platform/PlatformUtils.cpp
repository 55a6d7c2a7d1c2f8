/*
 * Turns the platform and environment values into their fixed names and forwards the app-identity
 * getters to the engine's Application. The names are string literals, so the returned pointers
 * stay valid for the whole run and must not be freed.
 */
#include "core/platform/PlatformUtils.h"

#include "engine/app/Application.h"

const char* PlatformTypeName(PlatformType type) {
  switch (type) {
    case PlatformType::Standalone:
      return "Standalone";
    case PlatformType::Android:
      return "Android";
    case PlatformType::iOS:
      return "iOS";
    case PlatformType::WeiXin:
      return "WeiXin";
    case PlatformType::DouYin:
      return "DouYin";
  }
  // Reached only by a number outside the enumerators, such as a cast 9. Without a default case,
  // compilers can warn when a new enumerator has no name here.
  return "Standalone";
}

const char* EnviormentTypeName(EnviormentType type) {
  switch (type) {
    case EnviormentType::Editor:
      return "Editor";
    case EnviormentType::Standalone:
      return "Standalone";
    case EnviormentType::Android:
      return "Android";
    case EnviormentType::iOS:
      return "iOS";
    case EnviormentType::WeiXin:
      return "WeiXin";
    case EnviormentType::DouYin:
      return "DouYin";
  }
  return "Standalone";
}

std::string PlatformUtils::GetBuildGUID() { return engine::Application::buildGUID(); }
std::string PlatformUtils::GetInstallerName() { return engine::Application::installerName(); }
std::string PlatformUtils::GetIdentifier() { return engine::Application::identifier(); }
std::string PlatformUtils::GetProductName() { return engine::Application::productName(); }
