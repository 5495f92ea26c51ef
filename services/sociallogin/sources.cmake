target_sources(services PRIVATE sociallogin/SocialLogin.cpp)
